# The two entry points of the README: `make run` and `make test`.
BUILD_DIR   ?= build
BUILD_TYPE  ?= RelWithDebInfo
JOBS        ?= $(shell nproc)
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_MAXSIZE ?= 8G
# Debug info names the build folder; without this, two checkouts of the tree would never share a cache entry.
export CCACHE_NOHASHDIR := true
# The layers and the test programs are compiled with precompiled headers, which ccache only caches with these.
export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime

# The test programs `make sanitize-suites` runs: the coroutine machinery of the foundation layer, which
# builds without the layers above it. A CI machine with two cores and a cold cache cannot afford more
# within its time budget; `make sanitize` runs every test.
SANITIZE_SUITES ?= foundation_async_tests foundation_streams_tests foundation_state_tests \
  foundation_events_tests foundation_registry_tests foundation_containers_tests foundation_text_tests \
  support_selftest
space := $(subst ,, )

.PHONY: deps configure build run test sanitize sanitize-suites fuzz

deps:
	bash scripts/install-deps.sh

configure: deps
	@if [ ! -f $(BUILD_DIR)/build.ninja ]; then \
	  cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_EXTRA); fi

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The application and what it links, nothing of the tests.
run: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target quorvane
	./$(BUILD_DIR)/quorvane

# Every test once: a test that fails only sometimes is a fault to find, not a run to repeat. The benchmarks
# (label benchmark) take minutes and only print figures; the README says how to run them.
test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS) -LE benchmark

# The tests under AddressSanitizer and UndefinedBehaviorSanitizer (g++), in their own build folder.
sanitize:
	$(MAKE) test BUILD_DIR=build-asan BUILD_TYPE=Debug CMAKE_EXTRA=-DQUORVANE_SANITIZE=ON

# SANITIZE_SUITES only, under the same sanitizers and in the same build folder as `make sanitize`.
sanitize-suites: deps
	@if [ ! -f build-asan/build.ninja ]; then \
	  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORVANE_SANITIZE=ON; fi
	cmake --build build-asan -j $(JOBS) --target $(SANITIZE_SUITES)
	ctest --test-dir build-asan --output-on-failure -j $(JOBS) -R '^($(subst $(space),|,$(strip $(SANITIZE_SUITES))))$$'

# The parsers' fuzz targets under clang's libFuzzer, each run for a bounded time, in their own build folder.
fuzz: deps
	@if [ ! -f build-fuzz/build.ninja ]; then \
	  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DQUORVANE_FUZZ=ON; fi
	cmake --build build-fuzz -j $(JOBS) --target dxf_reader_fuzz record_readers_fuzz
	ctest --test-dir build-fuzz -L fuzz --output-on-failure
