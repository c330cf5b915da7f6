# Plumix: `make run` builds and starts the game, `make test` runs the whole suite.
# Both install the Debian packages they need first when any is missing.

PACKAGES := build-essential cmake pkg-config clang libclang-rt-14-dev \
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev \
  libpugixml-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool

JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: run test fuzz

# How long `make fuzz` runs each fuzzer, in seconds.
FUZZ_SECONDS ?= 600

run: .deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build build -j $(JOBS) --target plumix
	./build/plumix

test: .deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build build -j $(JOBS)
	cd build && SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS)
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DPLUMIX_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build build-asan -j $(JOBS) --target plumix_tests
	cd build-asan && SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)
	$(MAKE) fuzz-build
	tests/fuzz/run_fuzzers.sh check build-fuzz

# Runs each fuzzer for FUZZ_SECONDS and adds what it finds to tests/fuzz/corpus/.
fuzz: .deps fuzz-build
	tests/fuzz/run_fuzzers.sh explore build-fuzz $(FUZZ_SECONDS)

.PHONY: fuzz-build
fuzz-build:
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DPLUMIX_FUZZ=ON -DPLUMIX_WERROR=OFF $(CMAKE_FLAGS)
	cmake --build build-fuzz -j $(JOBS) --target fuzz_all

# Installs whatever of PACKAGES is missing: apt-get as root, sudo otherwise.
.deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing: $$missing"; \
	  if [ "$$(id -u)" = 0 ]; then SUDO=; else SUDO=sudo; fi; \
	  $$SUDO apt-get update && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y $$missing; \
	fi
