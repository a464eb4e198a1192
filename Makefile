# Entry points for people: `make play` and `make test` install what is missing, build, and run.
PRESET ?= dev
ARGS ?=
FUZZ_SECONDS ?= 180
# `make serve-web` address and port; HOST=0.0.0.0 lets a phone on the same network in.
HOST ?= 127.0.0.1
PORT ?= 8080

.PHONY: setup setup-web play test check test-long pace test-asan bench bench-physics bench-scenario fuzz format format-content clean web \
	serve-web measure-web

setup:
	@bash scripts/setup.sh

setup-web: setup
	@bash scripts/setup-web.sh

play: setup
	cmake --preset release >/dev/null
	cmake --build --preset release --target lodestar
	./build/release/lodestar $(ARGS)

# The fuzz targets are built too when clang is there (exit 77: it is not), so the suite's fuzz
# smoke test runs them for a few seconds each.
test: setup setup-web
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET)
	bash scripts/fuzz.sh build || [ $$? -eq 77 ]
	bash scripts/run-tests.sh $(PRESET)
	bash scripts/web-test.sh

# The loop after an edit: rebuilds the dev tree (only what the change touched) and runs the tests
# whose names match R, e.g. `make check R=CrystalMining` (every test when R is empty). Leaves out
# the package checks, the fuzz targets and the browser build that `make test` adds.
check:
	cmake --preset dev >/dev/null
	cmake --build --preset dev
	bash scripts/run-tests.sh dev $(if $(R),-R '$(R)')

test-asan:
	$(MAKE) test PRESET=asan

# The long end-to-end runs, left out of `make test`: ninety game minutes of seeds 5, 6 and 7,
# offline and with a local time server, six games at once on the release build (a few minutes).
test-long: setup
	cmake --preset release >/dev/null
	cmake --build --preset release --target lodestar_tests
	LODESTAR_LONG_RUNS=1 ./build/release/lodestar_tests --gtest_filter='ThreeWorldsRun.*'

# The pace table of the same runs: one line of figures per seed and mode (ARGS="--seconds 3600").
pace: setup
	cmake --preset release >/dev/null
	cmake --build --preset release --target lodestar
	python3 scripts/pace.py $(ARGS)

bench: setup
	cmake --preset release >/dev/null
	cmake --build --preset release --target lodestar_bench
	./build/release/lodestar_bench $(ARGS)

# The browser build, written to build/web (index.html, lodestar.js, .wasm, .data, the service
# worker, the app manifest and icons, and a brotli and a gzip copy of each file).
web: setup-web
	cmake --preset web >/dev/null
	cmake --build --preset web

# Sends the compressed copies by the browser's Accept-Encoding, with caching headers (web/serve.mjs).
serve-web: web
	node web/serve.mjs build/web --host $(HOST) --port $(PORT)

# Compressed download size and time to first frame of the browser build.
measure-web: setup-web
	bash scripts/web-measure.sh

# Our physics against Bullet's on the same scenes, as a fraction of Bullet's time.
bench-physics: setup
	cmake --preset release >/dev/null
	cmake --build --preset release --target lodestar_physics_vs_bullet
	./build/release/lodestar_physics_vs_bullet

# Whole-game figures (speed, start-up, longest frame, peak memory) of the release game; pass
# BINARIES="old/lodestar new/lodestar" to compare builds run by run.
bench-scenario: setup
	cmake --preset release >/dev/null
	cmake --build --preset release --target lodestar_scenario
	./build/release/lodestar_scenario $(ARGS) $(or $(BINARIES),./build/release/lodestar)

# Every fuzz target for FUZZ_SECONDS at once; findings land in build/fuzz/findings.
fuzz: setup
	FUZZ_SECONDS=$(FUZZ_SECONDS) bash scripts/fuzz.sh run

format:
	find src tests bench tools fuzz -name '*.h' -o -name '*.cpp' | xargs clang-format -i

# Lays out every content file by the content formatter's rules, in place (comments kept).
format-content:
	python3 scripts/format-content.py content

clean:
	rm -rf build
