# SPDX-FileCopyrightText: 2026 Cantiva developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The two commands of the README: `make run` and `make test`. Both install what is missing first.
BUILD    ?= build
# The Debian package is built on its own, without the tests and benchmarks.
PACKAGE_BUILD ?= $(BUILD)-package
JOBS     ?= $(shell nproc)
CMAKE_GEN = -G Ninja

# Debian's build flags (fortify, stack protector, relro and bindnow): the tested programs are built
# as the packaged ones. Expanded when a recipe runs, so after `deps` has installed dpkg-dev.
DPKG_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
DEB_CXXFLAGS = $(shell $(DPKG_FLAGS) CPPFLAGS) $(shell $(DPKG_FLAGS) CXXFLAGS)
DEB_LDFLAGS = $(shell $(DPKG_FLAGS) LDFLAGS)

.PHONY: deps check-tools configure build run test test-sanitizers check-format check-json-seam check-licence check-package package bench format

deps:
	@bash scripts/install-deps.sh

# Every program that the build and the tests call is there (each missing one named with its package).
check-tools: deps
	@bash scripts/check-tools.sh

CMAKE_FLAGS = $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCANTIVA_WERROR=ON \
  -DCMAKE_CXX_FLAGS="$(DEB_CXXFLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(DEB_LDFLAGS)" \
  -DCMAKE_SHARED_LINKER_FLAGS="$(DEB_LDFLAGS)" -DCMAKE_MODULE_LINKER_FLAGS="$(DEB_LDFLAGS)"

configure: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DBUILD_TESTING=ON

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/app/cantiva

# Every test, after checking that every program they call is installed: warnings as errors, all tests offscreen, the core again under ASan + UBSan,
# clang-format, qmllint, the licence of every file, and the Debian package with its desktop entry,
# metainfo and lintian.
test: check-tools build check-format check-json-seam check-licence
	cmake --build $(BUILD) --target all_qmllint
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	$(MAKE) test-sanitizers
	$(MAKE) check-package

# The Debian package (CPack), written into $(PACKAGE_BUILD)/.
package: deps
	cmake -S . -B $(PACKAGE_BUILD) $(CMAKE_FLAGS) -DBUILD_TESTING=OFF -DCANTIVA_PACKAGE=ON
	cmake --build $(PACKAGE_BUILD) -j $(JOBS) --target package

check-package: package
	bash scripts/check-package.sh $(PACKAGE_BUILD)

test-sanitizers: deps
	cmake -S . -B $(BUILD)-asan $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DCANTIVA_CORE_ONLY=ON -DCANTIVA_SANITIZE=ON -DCANTIVA_WERROR=ON \
	  -DBUILD_TESTING=ON
	cmake --build $(BUILD)-asan -j $(JOBS)
	ctest --test-dir $(BUILD)-asan --output-on-failure -j $(JOBS)

check-format: deps
	bash scripts/check-format.sh

check-json-seam:
	bash scripts/check-json-seam.sh

# Every file says its licence (a header, or .reuse/dep5); scripts/add-spdx-headers.sh adds missing ones.
check-licence: deps
	reuse lint

format:
	clang-format -i $$(git ls-files '*.cpp' '*.hpp')

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; QT_QPA_PLATFORM=offscreen $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done
