# Tonmesa: `make run` starts the program, `make test` runs every test.
# Both install what is missing (Debian 12 packages), configure and build first.

BUILD      ?= build
BUILD_TYPE ?= Debug
JOBS       ?= $(shell nproc)
export CCACHE_BASEDIR   := $(CURDIR)
export CCACHE_NOHASHDIR := 1
export CCACHE_SLOPPINESS := time_macros

CMAKE_FLAGS = -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)
# Tests that need a window run under a virtual X server when there is no display.
XVFB = $(if $(DISPLAY),,xvfb-run -a -s "-screen 0 1920x1080x24")

.PHONY: all deps configure build run test sanitize fuzz bench clean fuzz-configure fuzz-decoder fuzz-gif fuzz-web fuzz-presets \
	fuzz-settings fuzz-signin fuzz-translation fuzz-version fuzz-portname fuzz-usbid fuzz-firmware fuzz-zip

all: build

deps:
	@bash scripts/install-deps.sh

$(BUILD)/build.ninja: CMakeLists.txt
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# `make run` starts an optimised build, in its own folder; `make test` stays a debug build.
RUN_BUILD ?= build-release
RUN_TYPE  ?= Release
RUN_FLAGS  = -G Ninja -DCMAKE_BUILD_TYPE=$(RUN_TYPE) -DBUILD_TESTING=OFF

run: deps
	cmake -S . -B $(RUN_BUILD) $(RUN_FLAGS)
	cmake --build $(RUN_BUILD) -j $(JOBS) --target Tonmesa
	@if [ -z "$$DISPLAY" ]; then \
	    echo "No display: Tonmesa needs an X display. Run it as: xvfb-run -a make run"; exit 1; fi
	$(RUN_BUILD)/bin/Tonmesa

test: build
	cd $(BUILD) && $(XVFB) ctest --output-on-failure -j $(JOBS) --timeout 900

# The whole test suite under AddressSanitizer + UndefinedBehaviorSanitizer, then the
# whole test suite again under ThreadSanitizer (an optimised debug build, see
# CMakeLists.txt). tests/ubsan.supp and tests/tsan.supp name the reports that come from
# inside JUCE or the system's libraries, each with its reason.
SANITIZE_JOBS ?= 2
ASAN_ENV = ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:suppressions=$(CURDIR)/tests/ubsan.supp
TSAN_ENV = TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$(CURDIR)/tests/tsan.supp
sanitize: deps
	cmake -S . -B $(BUILD)-asan $(CMAKE_FLAGS) -DTONMESA_SANITIZER=address,undefined
	cmake --build $(BUILD)-asan -j $(JOBS)
	cd $(BUILD)-asan && $(ASAN_ENV) $(XVFB) ctest --output-on-failure -j $(SANITIZE_JOBS) --timeout 1800
	cmake -S . -B $(BUILD)-tsan $(CMAKE_FLAGS) -DTONMESA_SANITIZER=thread
	cmake --build $(BUILD)-tsan -j $(JOBS)
	cd $(BUILD)-tsan && $(TSAN_ENV) $(XVFB) ctest --output-on-failure -j $(SANITIZE_JOBS) --timeout 1800

# Fuzzers: a clang build in build-fuzz. Every fuzzer runs for FUZZ_SECONDS, or until
# FUZZ_RUNS inputs when that is set (make fuzz FUZZ_RUNS=1000000), one after the other,
# from its seeds in fuzz/corpus/<name> (one valid input of each form) with the
# dictionary of its tokens in fuzz/<name>.dict.
FUZZ_SECONDS ?= 60
FUZZ_RUNS    ?=
FUZZ_BUILD   ?= build-fuzz
$(FUZZ_BUILD)/build.ninja: CMakeLists.txt
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTONMESA_FUZZ=ON -DBUILD_TESTING=OFF

fuzz-configure: deps $(FUZZ_BUILD)/build.ninja

# $(call fuzz-run,Target,name,max_len[,extra options])
define fuzz-run
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(1)
	mkdir -p $(FUZZ_BUILD)/corpus/$(2)
	$(FUZZ_BUILD)/bin/$(1) -max_total_time=$(FUZZ_SECONDS) $(if $(FUZZ_RUNS),-runs=$(FUZZ_RUNS)) \
	    -max_len=$(3) -print_final_stats=1 -dict=fuzz/$(2).dict $(4) \
	    -artifact_prefix=$(FUZZ_BUILD)/$(2)- $(FUZZ_BUILD)/corpus/$(2) $(wildcard fuzz/corpus/$(2)) $(5)
endef

# The reply decoder and the dump maps, started from one message of every reply form
# (written by ReplyDecoderSeeds).
fuzz-decoder: fuzz-configure
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target ReplyDecoderSeeds
	mkdir -p $(FUZZ_BUILD)/corpus/decoder-seeds
	$(FUZZ_BUILD)/bin/ReplyDecoderSeeds $(FUZZ_BUILD)/corpus/decoder-seeds
	$(call fuzz-run,ReplyDecoderFuzz,decoder,2048,,$(FUZZ_BUILD)/corpus/decoder-seeds)

# The GIF reader, from small GIFs and the head of the shipped animation; short inputs
# keep it fast.
fuzz-gif: fuzz-configure
	$(call fuzz-run,GifFuzz,gif,4096,-rss_limit_mb=4096)

# Web replies: the token refresh, a redirect's address, preset texts.
fuzz-web: fuzz-configure
	$(call fuzz-run,WebReplyFuzz,web,4096)

# The user's config folder: "settings.conf" and "user.properties".
fuzz-settings: fuzz-configure
	$(call fuzz-run,SettingsFileFuzz,settings,4096)
fuzz-signin: fuzz-configure
	$(call fuzz-run,SignInFileFuzz,signin,1024)

# Translation tables: the check, and JUCE's reader for what passes it.
fuzz-translation: fuzz-configure
	$(call fuzz-run,TranslationFuzz,translation,4096)

# Firmware version texts, MIDI port names, the kernel's USB id texts.
fuzz-version: fuzz-configure
	$(call fuzz-run,VersionFuzz,version,256)
fuzz-portname: fuzz-configure
	$(call fuzz-run,PortNameFuzz,portname,1024)
fuzz-usbid: fuzz-configure
	$(call fuzz-run,UsbIdFuzz,usbid,128)

# Preset files, preset texts and the cloud preset replies.
fuzz-presets: fuzz-configure
	$(call fuzz-run,PresetFuzz,presets,8192)

# Firmware files (three parts of 1 KB fit in 8 KB of text) and the bootloader's answers.
fuzz-firmware: fuzz-configure
	$(call fuzz-run,FirmwareFuzz,firmware,16384)

# The self-update's downloaded archive.
fuzz-zip: fuzz-configure
	$(call fuzz-run,ZipEntryFuzz,zip,8192)

# Benchmarks, in the build `make run` makes: the codec, then the program's start,
# memory, model switch and plug-in beside a minimal JUCE window (BENCH_REPEATS runs per model).
BENCH_BUILD ?= $(RUN_BUILD)
bench: deps
	cmake -S . -B $(BENCH_BUILD) $(RUN_FLAGS) -DTONMESA_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target device_bench startup_bench minimal_window
	$(BENCH_BUILD)/bench/device_bench
	$(XVFB) $(BENCH_BUILD)/bench/startup_bench

# Every fuzz target, one after the other (make -j does not run them together).
FUZZ_TARGETS = fuzz-decoder fuzz-gif fuzz-web fuzz-settings fuzz-signin fuzz-translation \
	fuzz-version fuzz-portname fuzz-usbid fuzz-presets fuzz-firmware fuzz-zip
.NOTPARALLEL: fuzz
fuzz:
	for t in $(FUZZ_TARGETS); do $(MAKE) --no-print-directory $$t || exit 1; done

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-tsan
