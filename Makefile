# Two commands on a fresh Debian 12 machine:
#   make run    installs what is missing, builds into build/ and starts build/brenvolat
#   make test   installs what is missing, builds (with sanitizers for the unit and window tests)
#               and runs every test
#   make install    builds and installs for the user who runs it (no root), with autostart entry;
#                   installing again updates and restarts the running program, keeping the year files
#   make uninstall  removes it again; the year log files stay and are named
#   make deb        builds the Debian source and binary packages with dpkg-buildpackage (debian/) in
#                   build-deb/ and copies build-deb/brenvolat_<version>_amd64.deb to build/
#   make check-reproducible  builds the binary package twice (other folder, clock, time zone, umask)
#                   and compares the two .deb byte for byte (scripts/check-reproducible.sh)
#   make soak   runs the real program for two simulated weeks under an accelerated clock on Xvfb
#               (about 40 minutes, root for the private CUPS); figures and plot in build/soak/
#   make fuzz   runs each fuzz target for FUZZ_SECONDS (default 180) and keeps what it finds in
#               fuzz/corpus/; make test replays those corpora (needs clang: build-fuzz)
#   make check-debian13  as root: builds, tests and packs the tree in a Debian 13 system made once
#                   with debootstrap under /var/tmp/brenvolat-debian13 (scripts/check-debian13.sh)
JOBS ?= $(shell nproc)
# ccache, where installed, keeps rebuilds of unchanged files short; the build does not need it.
LAUNCHER := $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

.PHONY: run test deps build build-asan build-fuzz fuzz soak format clean install uninstall deb check-reproducible \
  check-debian13

deps:
	@bash scripts/setup-deps.sh

build: deps
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRENVOLAT_WERROR=ON $(LAUNCHER) >/dev/null
	@cmake --build build -j $(JOBS)

build-asan: deps
	@cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DBRENVOLAT_SANITIZE=ON -DBRENVOLAT_WERROR=ON \
	  -DBRENVOLAT_BENCHMARKS=OFF $(LAUNCHER) >/dev/null
	@cmake --build build-asan -j $(JOBS)

# The fuzz targets (fuzz/), with clang and libFuzzer; built only where clang is installed, else
# the replay of their corpora in make test is skipped and says why.
build-fuzz: deps
	@if command -v clang++ >/dev/null; then \
	  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRENVOLAT_FUZZ=ON \
	    -DBRENVOLAT_WERROR=ON -DBRENVOLAT_BENCHMARKS=OFF $(LAUNCHER) >/dev/null && \
	  cmake --build build-fuzz -j $(JOBS) --target fuzz_targets; \
	else echo "build-fuzz: no clang++, the fuzz targets are not built"; fi

FUZZ_SECONDS ?= 180
FUZZ_TARGETS ?=
fuzz: build-fuzz
	@FUZZ_SECONDS=$(FUZZ_SECONDS) bash fuzz/run.sh build-fuzz $(FUZZ_TARGETS)

soak: build
	@bash tests/soak/soak.sh build/brenvolat build/soak

run: build
	./build/brenvolat

test: build build-asan build-fuzz
	@bash scripts/run-tests.sh

install: build
	@bash scripts/install.sh install build

uninstall:
	@bash scripts/install.sh uninstall

# The package is built from a copy of the tree (scripts/build-deb.sh), with the build options of
# debian/rules; it does not use build/. (CPack's configuration in cmake/Packaging.cmake stays for the
# system test test_deb_package.sh, which packs the tested build/ in seconds.)
deb: deps
	@JOBS=$(JOBS) bash scripts/build-deb.sh build-deb
	@mkdir -p build && cp build-deb/brenvolat_*_amd64.deb build/

check-reproducible: deps
	@JOBS=$(JOBS) bash scripts/check-reproducible.sh build-repro

check-debian13:
	@JOBS=$(JOBS) bash scripts/check-debian13.sh

# The formatter of Debian 12, the one scripts/check-format.sh (make test) checks with.
CLANG_FORMAT ?= $(or $(shell command -v clang-format-14),clang-format)

format:
	@$(CLANG_FORMAT) -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build build-asan build-fuzz build-deb build-repro
