# Thin wrapper over CMake. `make run` and `make test` are the two commands of the README.
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 30
PREFIX ?= /usr/local

# Configures build folder $(1). Evaluated when the recipe runs, after deps.sh has installed
# ninja: a new folder takes Ninja when it is there, an existing one keeps the generator it
# was made with (CMake refuses a different one).
configure = cmake -S . -B $(1) $$(test -f $(1)/CMakeCache.txt || ! command -v ninja >/dev/null || echo "-G Ninja")

.PHONY: deps build run install package test unit asan fuzz bench test-compat handheld handheld-check clean

deps:
	@scripts/deps.sh

build: deps
	$(call configure,build) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build build -j $(JOBS)

# Builds code, tools and archives, then starts the game from build/, enlarged for a desktop.
run: build
	@if [ -x build/quobb3 ]; then cd build && ./quobb3 -s2x -fit $(ARGS); \
	else echo "build/quobb3 is not there yet: everything else is built."; fi

# The game, its archives, menu entry, icons, manual page and metadata under PREFIX
# (staged below DESTDIR when given).
install: build
	DESTDIR=$(DESTDIR) cmake --install build

# A Debian package of the same, in build/.
package: build
	cmake --build build --target package

# The whole suite: the format check, unit and end-to-end tests, again under ASan+UBSan,
# then every fuzz target.
test: format unit asan fuzz

format: deps
	scripts/format-check.sh

unit: build
	cd build && ctest --output-on-failure -j $(JOBS)

asan: deps
	$(call configure,build-asan) -DCMAKE_BUILD_TYPE=Debug -DQUOBB_SANITIZE=ON
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

fuzz: deps
	CC=clang CXX=clang++ $(call configure,build-fuzz) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUOBB_FUZZ=ON
	cmake --build build-fuzz -j $(JOBS)
	scripts/fuzz.sh build-fuzz $(FUZZ_SECONDS)

# The build and the plain tests against sdl12-compat (SDL 1.2 on SDL2) in a fresh Debian 12
# chroot; needs root and the network, so it is not part of `make test`.
test-compat:
	JOBS=$(JOBS) scripts/test-sdl12-compat.sh

bench: deps
	$(call configure,build-bench) -DCMAKE_BUILD_TYPE=Release -DQUOBB_BENCH=ON -DQUOBB_TESTS=OFF
	cmake --build build-bench -j $(JOBS) --target benchmarks present_anchor
	build-bench/bench/benchmarks

# The game for the handheld (32-bit ARM), cross-built into build-handheld/ with its bundle
# build-handheld/quobb3-handheld.tar.gz; the archives are the host build's.
handheld: build
	scripts/handheld.sh build $(JOBS)

# The handheld build's unit tests and the game's runs under qemu-user, each run's trace,
# saved files and dumped frames compared with the host build's.
handheld-check: handheld
	scripts/handheld-check.sh build build-handheld $(JOBS)

clean:
	rm -rf build build-asan build-fuzz build-bench build-handheld
