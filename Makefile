# Front door for the everyday commands; CMake does the real work.
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
DESTDIR ?=

FUZZ_SECONDS ?= 60

.PHONY: all configure build run test test-sanitize clang-build test-clang fuzz bench install clean

all: build

# A build folder that exists keeps the build type and the flags it was
# configured with (a distribution's, say), unless CMAKE_BUILD_TYPE names
# another; CMake itself configures it again when the build files change. A
# new one without CMAKE_BUILD_TYPE is a Release build.
configure:
	@if [ -n "$(CMAKE_BUILD_TYPE)" ] || [ ! -f $(BUILD)/CMakeCache.txt ]; then \
	  cmake -S . -B $(BUILD) $(if $(CMAKE_BUILD_TYPE),-DCMAKE_BUILD_TYPE=$(CMAKE_BUILD_TYPE)) >/dev/null; \
	fi

# Only the program: the tests and their libraries are not needed to run it.
build: configure
	cmake --build $(BUILD) -j $(JOBS) --target qelmath

run: build
	./$(BUILD)/qelmath

test: configure
	cmake --build $(BUILD) -j $(JOBS)
	@test -x $(BUILD)/qelmath_tests || { echo "The tests need GoogleTest: sudo apt-get install libgtest-dev" >&2; exit 1; }
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

test-sanitize:
	cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DQEL_SANITIZE=ON >/dev/null
	cmake --build build-sanitize -j $(JOBS)
	cd build-sanitize && ctest --output-on-failure -j $(JOBS)

# Every test again, built with clang++ in a folder of its own.
clang-build:
	cmake -S . -B build-clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	cmake --build build-clang -j $(JOBS)

test-clang: clang-build
	cd build-clang && ctest --output-on-failure -j $(JOBS)

fuzz:
	cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQEL_FUZZ=ON -DQEL_TESTS=OFF >/dev/null
	cmake --build build-fuzz -j $(JOBS)
	fuzz/run.sh build-fuzz $(FUZZ_SECONDS)

bench: build
	bench/compare.sh
	bench/growth.sh
	bench/startup.sh
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DQEL_BENCH=ON -DQEL_TESTS=OFF >/dev/null
	cmake --build build-bench -j $(JOBS)
	./build-bench/qelmath_bench

clean:
	rm -rf $(BUILD) build-sanitize build-clang build-bench build-fuzz build-startup build-static
