# Two commands set up, build and run everything on a Debian machine:
#   make test   installs missing packages, builds, runs every test suite
#   make run    installs missing packages, builds, runs the host headless
BUILD    ?= build
JOBS     ?= $(shell nproc)
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")
CMAKE_ARGS ?=
RUN_DIR  ?= out/run
FRAMES   ?= 10

.PHONY: all deps configure build test run test-asan bench clean

all: build

deps:
	@tools/install-deps.sh

$(BUILD)/CMakeCache.txt:
	@$(MAKE) --no-print-directory deps
	cmake -S . -B $(BUILD) -G "$(GENERATOR)" $(CMAKE_ARGS)

configure: $(BUILD)/CMakeCache.txt

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The same suites under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan:
	@$(MAKE) --no-print-directory test BUILD=build-asan CMAKE_ARGS="-DKA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DKA_BUILD_BENCHMARKS=OFF"

run: build
	@mkdir -p $(RUN_DIR)
	$(BUILD)/host/host --app $(BUILD)/tests/host/libHostCheck.so --root $(RUN_DIR)/device \
	  --frames $(FRAMES) --headless --screenshot-end $(RUN_DIR)/last-frame.png
	@echo "Last frame written to $(RUN_DIR)/last-frame.png"

# Google Benchmark figures of this machine (release build).
bench: build
	@for b in $$(find $(BUILD)/benchmarks -type f -executable -name '*_bench' | sort); do echo "== $$b"; $$b; done

clean:
	rm -rf build build-asan out
