# make run   - install what is missing, build, play in a window (headless hint when there is no display)
# make test  - install what is missing, build, run every test through CTest; with CI=true warnings are
#              errors, and the unit tests also run in a debug build under the sanitizers (test-asan)
# make test-asan - debug build (assertions on) under AddressSanitizer + UndefinedBehaviorSanitizer in
#              build-asan, and every test there but the real-time window ones and the install and package ones
# make bench - install what is missing, build, run the benchmarks beside the base revision (bench/run.sh)
# make bench-server - load benchmark of floatmere-server: crowds, submissions, failover, replay verification (loopback, about 6 minutes)
# make audio-check - render every sound clip and check its level and loop joins
# make fuzz  - libFuzzer runs of the record, template, layout, replay and deploy-settings readers and the control protocol
# make soak  - long autoplayed endless games under AddressSanitizer and UndefinedBehaviorSanitizer
# make package - the Debian packages of the game and the server, static programs (build-package/packages/*.deb)
# make balance - the modelled players (novice, casual, expert) play fixed seeds of every mode headless, in
#              parallel (BALANCE_JOBS, default 2); prints the table and writes it into docs/balance.md
# make web   - the browser build in build-web (docs/web.md); make test-web plays it in headless Chromium
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS  ?= $(shell nproc)
# Tests run eight more at once than there are jobs: the eight real-time window flows spend their minute
# mostly waiting on their own clock, and with a slot each the rest run beside them (on 2 cores the
# release tests take 58 s instead of 163, the same CPU seconds).
TEST_JOBS ?= $(shell echo $$(( $(JOBS) + 8 )))
CI ?=

CMAKE_ARGS :=
ifeq ($(CI),true)
CMAKE_ARGS += -DFLOATMERE_WERROR=ON
endif
# CI's release build keeps line tables only (-g1): GCC makes the same code at any -g level, and full
# debug information is a quarter of that build's compile time; a developer's build keeps -g.
RELEASE_ARGS :=
ifeq ($(CI),true)
RELEASE_ARGS += "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
endif

.PHONY: all deps configure configure-asan build run test test-asan bench bench-server audio-check soak fuzz package clean balance \
	web test-web

all: build

deps:
	@bash tools/install-deps.sh

# CI settings are applied to an existing build folder too, so a cached folder cannot skip them.
configure: deps
	@if [ ! -f $(BUILD)/build.ninja ] || [ -n "$(CMAKE_ARGS)" ]; then cmake -S . -B $(BUILD) -G Ninja $(CMAKE_ARGS) $(RELEASE_ARGS) >/dev/null; fi

configure-asan: deps
	@if [ ! -f $(ASAN_BUILD)/build.ninja ] || [ -n "$(CMAKE_ARGS)" ]; then cmake -S . -B $(ASAN_BUILD) -G Ninja \
		-DCMAKE_BUILD_TYPE=Debug -DFLOATMERE_SANITIZE=ON $(CMAKE_ARGS) >/dev/null; fi

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@bash tools/run-game.sh $(BUILD)/bin/floatmere $(ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(TEST_JOBS) --timeout 600
ifeq ($(CI),true)
	@$(MAKE) --no-print-directory test-asan
	@$(MAKE) --no-print-directory test-web
endif

# Leaks are reported too (but those of the system libraries in tools/lsan.supp); a sanitizer finding fails
# its test.
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0

test-asan: configure-asan
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j $(TEST_JOBS) --timeout 900 -LE '^release-only$$'

# The packages ship one static program each: they are built in a tree of their own with the folder
# libraries as archives (the development tree's shared folder libraries stay out of them).
PACKAGE_BUILD ?= build-package
package: deps
	@if [ ! -f $(PACKAGE_BUILD)/build.ninja ] || [ -n "$(CMAKE_ARGS)" ]; then cmake -S . -B $(PACKAGE_BUILD) -G Ninja \
		-DFLOATMERE_SHARED_LIBS=OFF $(CMAKE_ARGS) >/dev/null; fi
	@cmake --build $(PACKAGE_BUILD) -j $(JOBS) --target package_contents
	@cd $(PACKAGE_BUILD) && cpack -G DEB
	@echo "Packages: $$(ls $(PACKAGE_BUILD)/packages/*.deb)"

BALANCE_JOBS ?= 2
balance: build
	@python3 tools/balance_report.py --binary $(BUILD)/bin/floatmere --jobs $(BALANCE_JOBS) --write docs/balance.md

bench: build
	@bash bench/run.sh $(BUILD)

bench-server: build
	@bash bench/server/run.sh $(BUILD)

audio-check: build
	@bash tools/synth/audio-check.sh $(BUILD)

SOAK_SEEDS ?= 12
SOAK_FRAMES ?= 108000

soak: configure-asan
	@cmake --build $(ASAN_BUILD) -j $(JOBS) --target floatmere audio_clips
	@$(SANITIZER_ENV) bash tools/soak.sh $(ASAN_BUILD)/bin/floatmere $(SOAK_SEEDS) $(SOAK_FRAMES)

FUZZ_BUILD ?= build-fuzz
FUZZ_RUNS ?= 100000

# The fuzz build uses clang with address and undefined-behaviour checks; clang 14 cannot compile our
# coroutines with its "function" check, so that one is left out.
fuzz:
	@bash tools/install-deps.sh fuzz
	@if [ ! -f $(FUZZ_BUILD)/build.ninja ]; then CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DFLOATMERE_FUZZ=ON -DFLOATMERE_SHARED_LIBS=OFF \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_CXX_FLAGS="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize=function -fno-sanitize-recover=undefined -fno-omit-frame-pointer"; fi
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_record fuzz_template fuzz_layout fuzz_control fuzz_replay fuzz_deploy
	@bash tools/fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_RUNS)

# The browser build: the C libraries from Debian's source packages (built once, into WEB_LIBS), the
# assets staged by the native build, then Emscripten. NODE_PATH: Debian's Emscripten finds its
# JavaScript helpers (acorn) among Debian's Node.js modules, whichever node runs them.
WEB_BUILD ?= build-web
# The libraries are the same for every checkout of the same Debian release, so they are built once a
# machine, in its cache folder (CI clones afresh each run); flock keeps two builds from making them at once.
WEB_LIBS ?= $(or $(XDG_CACHE_HOME),$(HOME)/.cache)/floatmere/web-libs
WEB_ENV = NODE_PATH=/usr/share/nodejs

web: configure
	@bash tools/web/install-deps.sh
	@mkdir -p $(dir $(WEB_LIBS)) && $(WEB_ENV) flock $(WEB_LIBS).lock bash tools/web/build-libs.sh $(WEB_LIBS) $(JOBS)
	@cmake --build $(BUILD) -j $(JOBS) --target web_assets floatmere-server floatmere-verify floatmere
	@if [ ! -f $(WEB_BUILD)/build.ninja ] || [ -n "$(CMAKE_ARGS)" ]; then $(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -G Ninja \
		-DCMAKE_BUILD_TYPE=Release -DFLOATMERE_WEB_LIBS=$(abspath $(WEB_LIBS))/prefix \
		-DFLOATMERE_WEB_ASSETS=$(abspath $(BUILD))/web-assets $(CMAKE_ARGS) >/dev/null; fi
	@$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)

test-web: web
	@node tests/web/run.mjs --page $(WEB_BUILD) --server $(BUILD)/bin/floatmere-server --native $(BUILD)/bin/floatmere \
		--out $(WEB_BUILD)/test

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WEB_BUILD) $(PACKAGE_BUILD)
