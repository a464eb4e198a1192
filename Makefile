# Entry points for people: `make play` and `make test` install what is missing, build, and run.
PRESET ?= dev
ARGS ?=

.PHONY: setup play test test-asan bench format clean

setup:
	@bash scripts/setup.sh

play: setup
	cmake --preset release >/dev/null
	cmake --build --preset release --target lodestar
	./build/release/lodestar $(ARGS)

test: setup
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET)
	bash scripts/run-tests.sh $(PRESET)

test-asan:
	$(MAKE) test PRESET=asan

bench: setup
	cmake --preset release >/dev/null
	cmake --build --preset release --target lodestar_bench
	./build/release/lodestar_bench $(ARGS)

format:
	find src tests bench tools -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
