# The front door: make run, make test.
#
# Builds share one folder: build/host (the terminal front end and the unit
# tests, with the machine's g++), build/windows (quorvane.exe and its GUI
# tests, cross-built with MinGW-w64 and run under Wine), build/fuzz (the
# fuzz target, with clang) and build/bench (make bench).

BUILD ?= build
HOST = $(BUILD)/host
WINDOWS = $(BUILD)/windows
FUZZ = $(BUILD)/fuzz
BENCH = $(BUILD)/bench
FUZZ_SECONDS ?= 20
EXPR ?= a implies b implies c

HOST_PACKAGES = cmake make g++ libgtest-dev python3-sympy
WINDOWS_PACKAGES = g++-mingw-w64-x86-64 googletest wine wine64 xvfb xauth
FUZZ_PACKAGES = clang libclang-rt-14-dev
BENCH_PACKAGES = libbenchmark-dev python3-sympy
JOBS := $(shell nproc 2>/dev/null || echo 2)

.PHONY: all run test bench host windows fuzz deps clean

all: host windows

deps:
	@scripts/install-deps $(HOST_PACKAGES) $(WINDOWS_PACKAGES) $(FUZZ_PACKAGES) $(BENCH_PACKAGES)

host:
	@scripts/install-deps $(HOST_PACKAGES)
	cmake -S . -B $(HOST) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(HOST) -j $(JOBS)

windows:
	@scripts/install-deps $(HOST_PACKAGES) $(WINDOWS_PACKAGES)
	cmake -S . -B $(WINDOWS) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release
	cmake --build $(WINDOWS) -j $(JOBS)

fuzz:
	@scripts/install-deps $(HOST_PACKAGES) $(FUZZ_PACKAGES)
	cmake -S . -B $(FUZZ) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DQUORVANE_TESTS=OFF -DQUORVANE_FUZZ=ON -DFUZZ_SECONDS=$(FUZZ_SECONDS)
	cmake --build $(FUZZ) -j $(JOBS)

test: host windows fuzz
	ctest --test-dir $(HOST) --output-on-failure -j $(JOBS)
	ctest --test-dir $(WINDOWS) --output-on-failure
	ctest --test-dir $(FUZZ) --output-on-failure

# Not part of make test: timings, printed with their ratios to the floors.
bench:
	@scripts/install-deps $(HOST_PACKAGES) $(BENCH_PACKAGES)
	cmake -S . -B $(BENCH) -DCMAKE_BUILD_TYPE=Release -DQUORVANE_TESTS=OFF -DQUORVANE_BENCH=ON
	cmake --build $(BENCH) -j $(JOBS)
	$(BENCH)/bin/table_bench
	$(BENCH)/bin/analysis_bench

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
