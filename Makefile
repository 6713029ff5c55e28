# The two entry points of the README: `make run` and `make test`.
BUILD_DIR   ?= build
BUILD_TYPE  ?= RelWithDebInfo
JOBS        ?= $(shell nproc)
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_MAXSIZE ?= 8G
# Debug info names the build folder; without this, two checkouts of the tree would never share a cache entry.
export CCACHE_NOHASHDIR := true

.PHONY: deps configure build run test sanitize fuzz

deps:
	bash scripts/install-deps.sh

configure: deps
	@if [ ! -f $(BUILD_DIR)/build.ninja ]; then \
	  cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_EXTRA); fi

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/quorvane

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# The tests under AddressSanitizer and UndefinedBehaviorSanitizer (g++), in their own build folder.
sanitize:
	$(MAKE) test BUILD_DIR=build-asan BUILD_TYPE=Debug CMAKE_EXTRA=-DQUORVANE_SANITIZE=ON

# The parsers' fuzz targets under clang's libFuzzer, each run for a bounded time, in their own build folder.
fuzz: deps
	@if [ ! -f build-fuzz/build.ninja ]; then \
	  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DQUORVANE_FUZZ=ON; fi
	cmake --build build-fuzz -j $(JOBS) --target dxf_reader_fuzz record_readers_fuzz
	ctest --test-dir build-fuzz -L fuzz --output-on-failure
