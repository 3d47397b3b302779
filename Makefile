# Two commands set up, build and run everything on a Debian machine:
#   make test   installs missing packages, builds, runs every test suite
#   make run    installs missing packages, builds, runs the game headless on the sample package
# and, by hand:
#   make fuzz   every fuzz target under libFuzzer, FUZZ_TIME seconds each (clang)
#   make test-whole           every test program run whole (all its tests in one process)
#   make test-calendar-sweep  the suites that draw random numbers under CALENDAR_STARTS
#   make bench  the benchmarks, callgrind's instruction count of one physics step,
#               the frame benchmark (instructions and heap allocations per frame)
#               and the instructions of one tile animation draw and per tile
BUILD    ?= build
JOBS     ?= $(shell nproc)
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")
CMAKE_ARGS ?=
RUN_DIR  ?= out/run
FRAMES   ?= 10

# make fuzz: every fuzz target for FUZZ_TIME seconds, seeded by the fixture writers.
FUZZ_TIME  ?= 60
FUZZ_BUILD ?= build-fuzz
FUZZ_OUT   ?= out/fuzz
# A single allocation above this is a finding: readers never take more than their files can fill.
FUZZ_MALLOC_MB ?= 64
# One input running longer than this many seconds is a finding (a hang).
FUZZ_INPUT_TIMEOUT ?= 5
# One target a line; the fuzz build reads the same list.
FUZZ_TARGETS := $(shell cat tests/fuzz/targets.txt)
FUZZ_FLAGS := -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer

.PHONY: all deps configure build test run run-check run-widget run-creature test-asan test-whole test-calendar-sweep bench fuzz clean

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

# Every GoogleTest program run whole, all its tests in one process as a
# developer runs one (CTest runs one test a process), on the test programs'
# fixed calendar; one line per program that failed, logs in $(BUILD)/sweep.
test-whole: build
	@tools/test-sweep.sh $(BUILD) $(JOBS) 0 ''

# The suites that draw random numbers (SWEEP_PROGRAMS: a regex on the
# programs' paths) under each calendar start of CALENDAR_STARTS (seconds
# since 1970, handed to the test programs as KA_TEST_CALENDAR_START): each
# program run whole and, with SWEEP_PER_TEST=1 (slow), one test a process
# too. One line per start, then what failed. Not part of CI.
CALENDAR_STARTS ?= 1767225600 1767225613 1798761599 1709164800 1709251199 0 946684799 1234567890 \
                   2147483647 2147483648 4102444800 4294967295 4294967296 1800000003
SWEEP_PROGRAMS  ?= /tests/(engine|framework|game)/|/host_tests$$
SWEEP_PER_TEST  ?= 0
test-calendar-sweep: build
	@tools/test-sweep.sh $(BUILD) $(JOBS) $(SWEEP_PER_TEST) '$(SWEEP_PROGRAMS)' $(CALENDAR_STARTS)

# The game on the sample title package (generated into $(RUN_DIR)/device from
# tools/package/title-package.txt): 480 x 272, capability 2, the host's
# deterministic 50-ms clock, the input script RUN_INPUT (tools/runs; by default
# the road into level 1, tools/runs/level1.txt; empty for none),
# a screenshot every SHOT_EVERY frames in
# $(RUN_DIR)/shots, the last frame (also of a run stopped by Ctrl-C) in
# $(RUN_DIR)/last-frame.png and the debug output in $(RUN_DIR)/run.log. A run starts
# from a new save game (KEEP_SAVE=1 keeps the last run's LocalData) and ends
# with a summary: frames, screenshots, warning lines. A sound
# the package lacks ("Failed to find audio") fails the run.
RUN_FRAMES ?= 1240
SHOT_EVERY ?= 20
RUN_INPUT  ?= tools/runs/level1.txt
KEEP_SAVE  ?=
run: build
	@rm -rf $(RUN_DIR)/device/Title $(RUN_DIR)/shots $(RUN_DIR)/last-frame.png $(if $(KEEP_SAVE),,$(RUN_DIR)/device/LocalData)
	@mkdir -p $(RUN_DIR)/shots
	$(BUILD)/tools/package/make_package tools/package/title-package.txt $(RUN_DIR)/device
	@status=0; $(BUILD)/host/host --app $(BUILD)/app/libApp.so --root $(RUN_DIR)/device --screen 480x272 \
	  --capability 2 --frame-ms 50 --frames $(RUN_FRAMES) --headless $(if $(RUN_INPUT),--input $(RUN_INPUT)) \
	  --screenshot-every $(SHOT_EVERY) $(RUN_DIR)/shots --screenshot-end $(RUN_DIR)/last-frame.png \
	  >$(RUN_DIR)/run.log 2>&1 || status=$$?; \
	  tools/run-summary.sh $(RUN_DIR)/run.log $(RUN_DIR)/shots; \
	  echo "Debug output in $(RUN_DIR)/run.log"; \
	  if grep -q "Failed to find audio" $(RUN_DIR)/run.log; then \
	    echo "Sounds missing from the package:"; grep "Failed to find audio" $(RUN_DIR)/run.log | sort -u; status=1; fi; \
	  exit $$status

# The voice recorder end to end: the staged package (build/widget/Pavlet) as
# $(WIDGET_RUN_DIR)/device/Widgets/Pavlet, 480 x 272, the deterministic 50-ms
# clock, the game's parameters (a 5-s limit, the player's Audio/Recording.wav)
# and the taps of tools/widgetres/run-widget.txt (record, wait past the limit,
# play, back). Screenshots in $(WIDGET_RUN_DIR)/shots, the parameter object
# as the widget left it in $(WIDGET_RUN_DIR)/params-out.json.
WIDGET_RUN_DIR ?= out/widget
WIDGET_AUDIO = $(abspath $(WIDGET_RUN_DIR))/device/LocalData/0/GAME-0001/Audio/
run-widget: build
	@rm -rf $(WIDGET_RUN_DIR)
	@mkdir -p $(WIDGET_RUN_DIR)/device/Widgets $(WIDGET_RUN_DIR)/shots $(WIDGET_AUDIO)
	@cp -r $(BUILD)/widget/Pavlet $(WIDGET_RUN_DIR)/device/Widgets/Pavlet
	@printf '{"viewmode": 0, "positionX": 100, "positionY": 50, "limittime": 5, "folderpath": "%s", "audiofilename": "%sRecording.wav", "basename": "Recording.wav", "usedopengl": true}\n' \
	  "$(WIDGET_AUDIO)" "$(WIDGET_AUDIO)" >$(WIDGET_RUN_DIR)/params.json
	@status=0; $(BUILD)/host/host --app $(WIDGET_RUN_DIR)/device/Widgets/Pavlet/libPavlet.so \
	  --root $(WIDGET_RUN_DIR)/device --screen 480x272 --frame-ms 50 --frames 400 --headless \
	  --free-bytes 1073741824 --params $(WIDGET_RUN_DIR)/params.json --params-out $(WIDGET_RUN_DIR)/params-out.json \
	  --input tools/widgetres/run-widget.txt --screenshot-every 10 $(WIDGET_RUN_DIR)/shots \
	  >$(WIDGET_RUN_DIR)/run.log 2>&1 || status=$$?; \
	  tools/run-summary.sh $(WIDGET_RUN_DIR)/run.log $(WIDGET_RUN_DIR)/shots; \
	  echo "Parameters as the widget left them:"; cat $(WIDGET_RUN_DIR)/params-out.json; echo; \
	  echo "Debug output in $(WIDGET_RUN_DIR)/run.log"; exit $$status

# The creature maker end to end: the sample package and the staged voice
# widget (as version 2.4.9, so the game reads its "filename") in
# $(CREATURE_RUN_DIR)/device, 480 x 272, capabilities 2 and 6, the 50-ms clock
# and tools/runs/creature.txt (walkthrough, tint, parts, the sound popup, a
# recording, playback, the scream test, back to the campus). Screenshots in
# $(CREATURE_RUN_DIR)/shots, the gallery picture in device/Gallery/0.
CREATURE_RUN_DIR ?= out/creature
run-creature: build
	@rm -rf $(CREATURE_RUN_DIR)
	@mkdir -p $(CREATURE_RUN_DIR)/device/Widgets $(CREATURE_RUN_DIR)/shots
	$(BUILD)/tools/package/make_package tools/package/title-package.txt $(CREATURE_RUN_DIR)/device
	@cp -r $(BUILD)/widget/Pavlet $(CREATURE_RUN_DIR)/device/Widgets/Pavlet
	@printf 'PackageVersion=2.4.9\n' >$(CREATURE_RUN_DIR)/device/Widgets/Pavlet/meta.inf
	@status=0; $(BUILD)/host/host --app $(BUILD)/app/libApp.so --root $(CREATURE_RUN_DIR)/device --screen 480x272 \
	  --capability 2 --capability 6 --frame-ms 50 --frames 1900 --headless --free-bytes 1073741824 \
	  --input tools/runs/creature.txt --screenshot-every 20 $(CREATURE_RUN_DIR)/shots \
	  >$(CREATURE_RUN_DIR)/run.log 2>&1 || status=$$?; \
	  tools/run-summary.sh $(CREATURE_RUN_DIR)/run.log $(CREATURE_RUN_DIR)/shots; \
	  grep "filename: " $(CREATURE_RUN_DIR)/run.log; \
	  echo "Debug output in $(CREATURE_RUN_DIR)/run.log"; exit $$status

# The host check deliverable: a known picture for ten frames, the last one saved.
run-check: build
	@mkdir -p $(RUN_DIR)
	$(BUILD)/host/host --app $(BUILD)/tests/host/libHostCheck.so --root $(RUN_DIR)/device \
	  --frames $(FRAMES) --headless --screenshot-end $(RUN_DIR)/last-frame.png
	@echo "Last frame written to $(RUN_DIR)/last-frame.png"

# Google Benchmark figures of this machine (release build), then the
# instructions of one physics step of each box scene, counted by callgrind,
# and the frame benchmark (benchmarks/host/frame-bench.sh): per frame of a
# steady stretch of the main menu, level 1, the deduction board and the voice
# widget recording, the instructions of the deliverable's own code, of all but
# the GL driver and of the driver, and the heap allocations; last, one draw of
# a tile animation of each BENCH_TILES tiles and the instructions per tile
# (benchmarks/engine/graphics2d/tile-draw-bench.sh).
BENCH_BOXES ?= 100 400 1600
BENCH_TILES ?= 100 1000
BENCH_OUT   ?= out/bench
bench: build
	@tools/install-deps.sh bench
	@for b in $$(find $(BUILD)/benchmarks -type f -executable -name '*_bench' | sort); do echo "== $$b"; $$b; done
	@if command -v valgrind >/dev/null; then \
	  echo "== instructions of one physics step (callgrind)"; \
	  for layout in rows square; do for n in $(BENCH_BOXES); do \
	    ir=$$(valgrind --tool=callgrind --callgrind-out-file=/dev/null --toggle-collect=ka_bench_step_once \
	          $(BUILD)/benchmarks/engine/physics/physics_step_count $$layout $$n 2>&1 | sed -n 's/.*Collected : *//p'); \
	    printf "%-7s %5s boxes  %12s instructions\n" $$layout $$n "$$ir"; \
	  done; done; \
	  echo "== frames of the game and the voice widget (callgrind; host --measure, files in $(BENCH_OUT))"; \
	  benchmarks/host/frame-bench.sh $(BUILD) $(BENCH_OUT); \
	  echo "== instructions of one tile animation draw and per tile (callgrind; files in $(BENCH_OUT)/tiles)"; \
	  benchmarks/engine/graphics2d/tile-draw-bench.sh $(BUILD) $(BENCH_OUT)/tiles $(BENCH_TILES); \
	else echo "valgrind is not installed: no instruction counts"; fi

# libFuzzer runs of every reader of outside data, built with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer. Seeds come from the g++
# build's replay drivers. Every target runs for FUZZ_TIME seconds whatever
# the others found; an input taking over FUZZ_INPUT_TIMEOUT seconds is a
# finding. The end is one line per target (executions, coverage, findings);
# findings land in $(FUZZ_OUT)/<target>/ (copy one to
# tests/fuzz/crashes/<target>/ to keep it as a regression input).
fuzz: build
	@tools/install-deps.sh fuzz
	@test -f $(FUZZ_BUILD)/CMakeCache.txt || cmake -S . -B $(FUZZ_BUILD) -G "$(GENERATOR)" \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DKA_FUZZ=ON -DKA_BUILD_BENCHMARKS=OFF \
	  "-DCMAKE_C_FLAGS=$(FUZZ_FLAGS)" "-DCMAKE_CXX_FLAGS=$(FUZZ_FLAGS)" \
	  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" "-DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=address,undefined"
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	@tools/fuzz-run.sh $(BUILD) $(FUZZ_BUILD) $(FUZZ_OUT) $(FUZZ_TIME) $(FUZZ_MALLOC_MB) $(FUZZ_INPUT_TIMEOUT) $(FUZZ_TARGETS)

clean:
	rm -rf build build-asan build-fuzz out
