# The front door: make run, make test; make install and make package.
#
# Builds share one folder: build/host (the terminal front end and the unit
# tests, with the machine's g++), build/windows (quorvane.exe and its GUI
# tests, cross-built with MinGW-w64 and run under Wine), build/web (the page,
# quorvane.html, with Emscripten, and its tests in Chromium), build/fuzz (the
# fuzz target, with clang) and build/bench (make bench); make package puts
# the packages into build/packages. Each build's tests include its packages.

BUILD ?= build
HOST = $(BUILD)/host
WINDOWS = $(BUILD)/windows
WEB = $(BUILD)/web
FUZZ = $(BUILD)/fuzz
BENCH = $(BUILD)/bench
FUZZ_SECONDS ?= 20
EXPR ?= a implies b implies c
PREFIX ?= /usr/local
PACKAGES = $(BUILD)/packages

HOST_PACKAGES = cmake make g++ gcc libgtest-dev python3 python3-html5lib jq cmark-gfm texlive-latex-base python3-sympy coinor-cbc iverilog ghdl librsvg2-bin fp-utils
# The host build's tests also check its manual page and make its package.
DEB_PACKAGES = groff-base mandoc man-db dpkg-dev file lintian
WINDOWS_PACKAGES = g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 googletest wine wine64 xvfb xauth nsis
FUZZ_PACKAGES = clang libclang-rt-14-dev
BENCH_PACKAGES = libbenchmark-dev python3-sympy
# npm is a package of its own in Debian, but comes inside other builds of nodejs.
WEB_PACKAGES = emscripten chromium nodejs fonts-dejavu-core $(if $(shell command -v npm),,npm)
NODE_MODULES = web/node_modules/.package-lock.json
JOBS := $(shell nproc 2>/dev/null || echo 2)

.PHONY: all run test test-windows test-web test-fuzz check bench bench-web bench-window host windows web web-deps fuzz deps install package clean

all: host windows web

deps:
	@scripts/install-deps $(HOST_PACKAGES) $(DEB_PACKAGES) $(WINDOWS_PACKAGES) $(WEB_PACKAGES) $(FUZZ_PACKAGES) $(BENCH_PACKAGES)

host:
	@scripts/install-deps $(HOST_PACKAGES) $(DEB_PACKAGES)
	cmake -S . -B $(HOST) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(HOST) -j $(JOBS)

windows:
	@scripts/install-deps $(HOST_PACKAGES) $(WINDOWS_PACKAGES)
	cmake -S . -B $(WINDOWS) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release
	cmake --build $(WINDOWS) -j $(JOBS)

# The page: build/web/quorvane.html, one file that works opened from disk.
web-deps:
	@scripts/install-deps $(HOST_PACKAGES) $(WEB_PACKAGES)

# The page's bundler and the browser driver of its tests, from the lock file
# (neither needs an install script: esbuild finds its binary by itself).
$(NODE_MODULES): web/package.json web/package-lock.json | web-deps
	cd web && npm ci --ignore-scripts --no-audit --no-fund

web: $(NODE_MODULES)
	emcmake cmake -S . -B $(WEB) -DCMAKE_BUILD_TYPE=Release \
	  -DQUORVANE_CLI="$(CURDIR)/$(HOST)/bin/quorvane-cli"
	cmake --build $(WEB) -j $(JOBS)
	@echo "The page: $(CURDIR)/$(WEB)/quorvane.html"
	@echo "Open it:  $$(node -p 'require("url").pathToFileURL(process.argv[1]).href' "$(CURDIR)/$(WEB)/quorvane.html")"

fuzz:
	@scripts/install-deps $(HOST_PACKAGES) $(FUZZ_PACKAGES)
	cmake -S . -B $(FUZZ) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DQUORVANE_TESTS=OFF -DQUORVANE_FUZZ=ON -DFUZZ_SECONDS=$(FUZZ_SECONDS)
	cmake --build $(FUZZ) -j $(JOBS)

# The host's tests first, then the rest side by side, each run's output
# printed whole when it ends: the GUI tests and the page's mostly wait on the
# program, and the fuzzers run for fixed times.
test: host windows web fuzz
	ctest --test-dir $(HOST) --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory -j 3 -O test-windows test-web test-fuzz

# The GUI tests, each in a Wine prefix and on a display of its own: four at a
# time take a quarter of the time even on two cores, whatever nproc says, and
# more gain little, the longest test alone taking nearly as long.
test-windows:
	ctest --test-dir $(WINDOWS) --output-on-failure -j 4

test-web:
	ctest --test-dir $(WEB) --output-on-failure

# Each fuzzer runs for a fixed time, so side by side they take the longest one's.
test-fuzz:
	ctest --test-dir $(FUZZ) --output-on-failure -j 3

# The edit-compile-test loop: the host's build and its tests alone, in seconds.
check: host
	ctest --test-dir $(HOST) --output-on-failure -j $(JOBS)

# The terminal front end, its manual page and completion, the README and the
# licence, under PREFIX (and DESTDIR, for a staged install).
install: host
	DESTDIR="$(DESTDIR)" cmake --install $(HOST) --prefix "$(PREFIX)"

# quorvane-cli_VERSION_ARCH.deb, quorvane-VERSION-win64.zip, quorvane-VERSION-setup.exe.
package: host windows
	cpack --config $(HOST)/CPackConfig.cmake -B $(abspath $(PACKAGES))
	cpack --config $(WINDOWS)/CPackConfig.cmake -B $(abspath $(PACKAGES))
	@ls -1 $(PACKAGES)/quorvane*

# Not part of make test: timings, printed with their ratios to the floors.
bench: host
	@scripts/install-deps $(HOST_PACKAGES) $(BENCH_PACKAGES)
	cmake -S . -B $(BENCH) -DCMAKE_BUILD_TYPE=Release -DQUORVANE_TESTS=OFF -DQUORVANE_BENCH=ON
	cmake --build $(BENCH) -j $(JOBS)
	$(BENCH)/bin/table_bench
	$(BENCH)/bin/analysis_bench
	$(BENCH)/bin/heuristic_bench
	$(BENCH)/bin/exact_bench 10
	$(BENCH)/bin/all_minimal_bench
	@echo "== the exact forms against CBC on more generated functions than make test's"
	QUORVANE_CBC_ROUNDS=30 $(HOST)/bin/cbc_forms_test
	QUORVANE_CBC_ROUNDS=8 $(HOST)/bin/multi_output_cover_test --gtest_filter='*Cbc*'

# Not part of make test either: the page in Chromium, from Enter to the first
# rows at 2, 6 and 25 variables, and from File > Open to a file's first rows.
bench-web: web
	QUORVANE_PAGE="$(CURDIR)/$(WEB)/quorvane.html" QUORVANE_CLI="$(CURDIR)/$(HOST)/bin/quorvane-cli" \
	  QUORVANE_SCREENSHOTS="$(CURDIR)/$(WEB)/screenshots" \
	  sh -c 'node web/bench/enter_to_rows.mjs && node web/bench/file_to_rows.mjs'

# Not part of make test either: the window under Wine, from Enter to the whole
# table in its pane (RUNS=n for the median of n runs; 3 by default).
RUNS ?= 3
bench-window: windows
	$(WINDOWS)/run-under-wine $(WINDOWS)/bin/window_bench.exe $(RUNS)

# The window under Wine when there is a display; otherwise a table in the terminal.
run: host
	@if [ -n "$$DISPLAY" ]; then \
	  $(MAKE) --no-print-directory windows && \
	  WINEPREFIX="$(CURDIR)/$(WINDOWS)/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
	    wine $(WINDOWS)/bin/quorvane.exe; \
	else \
	  echo "No display: here is the table of '$(EXPR)' from quorvane-cli."; \
	  $(HOST)/bin/quorvane-cli -- "$(EXPR)"; \
	  echo; \
	  echo "Your own expression: make run EXPR='a and b'  (options: $(HOST)/bin/quorvane-cli --help)"; \
	  echo "The window opens with make run on a machine with a display (DISPLAY set)."; \
	fi

clean:
	rm -rf $(BUILD)
