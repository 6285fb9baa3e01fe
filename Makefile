# make run   - install what is missing, build, play in a window (headless hint when there is no display)
# make test  - install what is missing, build, run every test through CTest
# make bench - install what is missing, build, run the benchmarks
# make audio-check - render every sound clip and check its level and loop joins
# make fuzz  - libFuzzer runs of the record, template and layout readers and the control protocol
# make soak  - long autoplayed endless games under AddressSanitizer and UndefinedBehaviorSanitizer
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: all deps configure build run test bench audio-check soak fuzz clean

all: build

deps:
	@bash tools/install-deps.sh

configure: deps
	@if [ ! -f $(BUILD)/build.ninja ]; then cmake -S . -B $(BUILD) -G Ninja; fi

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@bash tools/run-game.sh $(BUILD)/bin/floatmere $(ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

bench: build
	@bash bench/run.sh $(BUILD)

audio-check: build
	@bash tools/synth/audio-check.sh $(BUILD)

SOAK_BUILD ?= build-asan
SOAK_SEEDS ?= 12
SOAK_FRAMES ?= 108000

soak: deps
	@if [ ! -f $(SOAK_BUILD)/build.ninja ]; then cmake -S . -B $(SOAK_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"; fi
	@cmake --build $(SOAK_BUILD) -j $(JOBS) --target floatmere audio_clips
	@bash tools/soak.sh $(SOAK_BUILD)/bin/floatmere $(SOAK_SEEDS) $(SOAK_FRAMES)

FUZZ_BUILD ?= build-fuzz
FUZZ_RUNS ?= 100000

# The fuzz build uses clang with address and undefined-behaviour checks; clang 14 cannot compile our
# coroutines with its "function" check, so that one is left out.
fuzz:
	@bash tools/install-deps.sh fuzz
	@if [ ! -f $(FUZZ_BUILD)/build.ninja ]; then CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DFLOATMERE_FUZZ=ON \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_CXX_FLAGS="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize=function -fno-sanitize-recover=undefined -fno-omit-frame-pointer"; fi
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_record fuzz_template fuzz_layout fuzz_control
	@bash tools/fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_RUNS)

clean:
	rm -rf $(BUILD)
