# The front door: make run, make test.

BUILD ?= build
EXPR ?= a implies b implies c

PACKAGES = cmake make g++ libgtest-dev
JOBS := $(shell nproc 2>/dev/null || echo 2)

.PHONY: all run test deps build clean

all: build

deps:
	@scripts/install-deps $(PACKAGES)

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Until the desktop window is here, the terminal front end shows a table.
run: build
	@echo "Truth table of: $(EXPR)"
	@$(BUILD)/cli/quorvane-cli -- "$(EXPR)"
	@echo
	@echo "Your own expression: make run EXPR='a and b'   (all options: $(BUILD)/cli/quorvane-cli --help)"

clean:
	rm -rf $(BUILD) build-*
