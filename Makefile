# Thin wrapper: each target does the whole set-up (packages, configure, build) and then runs.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: run test package deps build-release build-debug bench clean

deps:
	@bash scripts/install-deps

build-release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target ronin

build-debug: deps
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)

run: build-release
	./build/release/app/ronin $(ARGS)

test: build-debug
	ctest --preset debug -j $(JOBS)

# build/package/ronin_<version>_<arch>.deb: a release build that finds only its installed content.
package: deps
	@cmake --preset package >/dev/null
	@cmake --build --preset package -j $(JOBS)
	@cd build/package && cpack

bench: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

clean:
	rm -rf build
