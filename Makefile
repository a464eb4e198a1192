# Entry points for people: `make play` and `make test` install what is missing, build, and run.
PRESET ?= dev
ARGS ?=
FUZZ_SECONDS ?= 180

.PHONY: setup play test test-asan bench fuzz format clean

setup:
	@bash scripts/setup.sh

play: setup
	cmake --preset release >/dev/null
	cmake --build --preset release --target lodestar
	./build/release/lodestar $(ARGS)

# The fuzz targets are built too when clang is there (exit 77: it is not), so the suite's fuzz
# smoke test runs them for a few seconds each.
test: setup
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET)
	bash scripts/fuzz.sh build || [ $$? -eq 77 ]
	bash scripts/run-tests.sh $(PRESET)

test-asan:
	$(MAKE) test PRESET=asan

bench: setup
	cmake --preset release >/dev/null
	cmake --build --preset release --target lodestar_bench
	./build/release/lodestar_bench $(ARGS)

# Every fuzz target for FUZZ_SECONDS at once; findings land in build/fuzz/findings.
fuzz: setup
	FUZZ_SECONDS=$(FUZZ_SECONDS) bash scripts/fuzz.sh run

format:
	find src tests bench tools fuzz -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
