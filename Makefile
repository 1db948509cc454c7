# Tonmesa: `make run` starts the program, `make test` runs every test.
# Both install what is missing (Debian 12 packages), configure and build first.

BUILD      ?= build
BUILD_TYPE ?= Debug
JOBS       ?= $(shell nproc)
export CCACHE_BASEDIR   := $(CURDIR)
export CCACHE_NOHASHDIR := 1
export CCACHE_SLOPPINESS := time_macros

CMAKE_FLAGS = -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)
# Every test program that puts windows on the screen starts a virtual X server of its own
# (Xvfb; without one it fails at once, saying why); the benchmark runs under one when there
# is no display.
XVFB = $(if $(DISPLAY),,xvfb-run -a -s "-screen 0 1920x1080x24")

.PHONY: all deps configure build run test sanitize fuzz bench clean fuzz-configure fuzz-decoder-seeds FORCE

all: build

# The package check runs again only when its script has changed or packages were
# installed or removed since it last passed (the stamp is older than dpkg's status).
# `make deps` always runs it. TONMESA_BENCH=1 adds what the benchmarks need.
STAMPS      = .make
DEPS_STAMP  = $(STAMPS)/deps$(if $(filter 1,$(TONMESA_TOOLS)),-tools).stamp
DPKG_STATUS = $(wildcard /var/lib/dpkg/status)

deps:
	@bash scripts/install-deps.sh
	@mkdir -p $(STAMPS) && touch $(DEPS_STAMP)

$(DEPS_STAMP): scripts/install-deps.sh $(DPKG_STATUS)
	@bash scripts/install-deps.sh
	@mkdir -p $(@D) && touch $@

$(STAMPS)/deps-bench.stamp: scripts/install-deps.sh $(DPKG_STATUS)
	@TONMESA_BENCH=1 bash scripts/install-deps.sh
	@mkdir -p $(@D) && touch $@

$(BUILD)/build.ninja: CMakeLists.txt | $(DEPS_STAMP)
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

configure: $(DEPS_STAMP) $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# `make run` starts an optimised build, in its own folder; `make test` stays a debug build.
RUN_BUILD ?= build-release
RUN_TYPE  ?= Release
RUN_FLAGS  = -G Ninja -DCMAKE_BUILD_TYPE=$(RUN_TYPE) -DBUILD_TESTING=OFF

# The run folder is configured when it is new or was configured with other flags;
# after that Ninja runs CMake again itself whenever a CMakeLists.txt changes.
RUN_FLAGS_FILE = $(RUN_BUILD)/.tonmesa-run-flags
same = $(and $(findstring x$(strip $(1))x,x$(strip $(2))x),$(findstring x$(strip $(2))x,x$(strip $(1))x))
$(RUN_BUILD)/build.ninja: $(if $(call same,$(RUN_FLAGS),$(file < $(RUN_FLAGS_FILE))),,FORCE) | $(DEPS_STAMP)
	cmake -S . -B $(RUN_BUILD) $(RUN_FLAGS)
	@echo '$(RUN_FLAGS)' > $(RUN_FLAGS_FILE)

FORCE:

# Ninja is called straight: `cmake --build` would start CMake first only to start it.
run: $(DEPS_STAMP) $(RUN_BUILD)/build.ninja
	ninja -C $(RUN_BUILD) -j $(JOBS) Tonmesa
	@if [ -z "$$DISPLAY" ]; then \
	    echo "No display: Tonmesa needs an X display. Run it as: xvfb-run -a make run"; exit 1; fi
	$(RUN_BUILD)/bin/Tonmesa

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 900

# The whole test suite under AddressSanitizer + UndefinedBehaviorSanitizer, then the
# whole test suite again under ThreadSanitizer (an optimised debug build, see
# CMakeLists.txt). tests/asan.supp, tests/ubsan.supp and tests/tsan.supp name the reports
# that come from inside JUCE or the system's libraries, each with its reason.
SANITIZE_JOBS ?= 2
ASAN_ENV = ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:suppressions=$(CURDIR)/tests/asan.supp \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:suppressions=$(CURDIR)/tests/ubsan.supp
TSAN_ENV = TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$(CURDIR)/tests/tsan.supp
sanitize: $(DEPS_STAMP)
	cmake -S . -B $(BUILD)-asan $(CMAKE_FLAGS) -DTONMESA_SANITIZER=address,undefined
	cmake --build $(BUILD)-asan -j $(JOBS)
	cd $(BUILD)-asan && $(ASAN_ENV) ctest --output-on-failure -j $(SANITIZE_JOBS) --timeout 1800
	cmake -S . -B $(BUILD)-tsan $(CMAKE_FLAGS) -DTONMESA_SANITIZER=thread
	cmake --build $(BUILD)-tsan -j $(JOBS)
	cd $(BUILD)-tsan && $(TSAN_ENV) ctest --output-on-failure -j $(SANITIZE_JOBS) --timeout 1800

# Fuzzers: a clang build in build-fuzz. Every fuzzer runs for FUZZ_SECONDS (60 by
# default), or until FUZZ_RUNS inputs when that is set (make fuzz FUZZ_RUNS=1000000: no
# time limit unless FUZZ_SECONDS is given too), one after the other, from its seeds in
# fuzz/corpus/<name> (one valid input of each form) with the dictionary of its tokens
# in fuzz/<name>.dict. `make fuzz-<name>` runs one; FUZZ_NAMES="web service" a few.
FUZZ_RUNS    ?=
FUZZ_SECONDS ?= $(if $(FUZZ_RUNS),,60)
FUZZ_BUILD   ?= build-fuzz
$(FUZZ_BUILD)/build.ninja: CMakeLists.txt
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTONMESA_FUZZ=ON -DBUILD_TESTING=OFF

fuzz-configure: $(DEPS_STAMP) $(FUZZ_BUILD)/build.ninja

# Every fuzzer as name:Target:max_len[:extra option]. What each one reads:
#   decoder      the reply decoder and the dump maps (plus the seeds ReplyDecoderSeeds writes)
#   gif          the GIF reader; short inputs keep it fast
#   web          the token refresh and account service replies, a redirect's address, preset texts
#   settings     "settings.conf"
#   signin       "user.properties" and the remembered sign-in fields "tnms.md"
#   translation  translation tables: the check, and JUCE's reader for what passes it
#   version      firmware version texts
#   portname     MIDI port names and identifiers
#   usbid        the kernel's USB id texts, the HID devices' strings, the locale name
#   presets      preset files, preset texts and the cloud preset replies
#   firmware     firmware files (three parts of 1 KB fit in 8 KB of text), the bootloader's answers
#   zip          the self-update's downloaded archive
#   service      the version and firmware services' replies, listed firmware texts, the
#                program's version reply and its download link
FUZZERS = \
	decoder:ReplyDecoderFuzz:2048 \
	gif:GifFuzz:4096:-rss_limit_mb=4096 \
	web:WebReplyFuzz:4096 \
	settings:SettingsFileFuzz:4096 \
	signin:SignInFileFuzz:1024 \
	translation:TranslationFuzz:4096 \
	version:VersionFuzz:256 \
	portname:PortNameFuzz:1024 \
	usbid:UsbIdFuzz:256 \
	presets:PresetFuzz:8192 \
	firmware:FirmwareFuzz:16384 \
	zip:ZipEntryFuzz:8192 \
	service:ServiceReplyFuzz:4096
FUZZ_NAMES ?= $(foreach f,$(FUZZERS),$(firstword $(subst :, ,$(f))))

# The reply decoder also starts from one message of every reply form.
fuzz-decoder-seeds: fuzz-configure
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target ReplyDecoderSeeds
	mkdir -p $(FUZZ_BUILD)/corpus/decoder-seeds
	$(FUZZ_BUILD)/bin/ReplyDecoderSeeds $(FUZZ_BUILD)/corpus/decoder-seeds
fuzz-before-decoder = fuzz-decoder-seeds
fuzz-seeds-decoder = $(FUZZ_BUILD)/corpus/decoder-seeds

# $(call fuzz-rule,name,Target,max_len,extra option): the rule fuzz-<name>.
define fuzz-rule
.PHONY: fuzz-$(1)
fuzz-$(1): fuzz-configure $(fuzz-before-$(1))
	cmake --build $$(FUZZ_BUILD) -j $$(JOBS) --target $(2)
	mkdir -p $$(FUZZ_BUILD)/corpus/$(1)
	$$(FUZZ_BUILD)/bin/$(2) $$(if $$(FUZZ_SECONDS),-max_total_time=$$(FUZZ_SECONDS)) \
	    $$(if $$(FUZZ_RUNS),-runs=$$(FUZZ_RUNS)) -max_len=$(3) -print_final_stats=1 -dict=fuzz/$(1).dict $(4) \
	    -artifact_prefix=$$(FUZZ_BUILD)/$(1)- $$(FUZZ_BUILD)/corpus/$(1) $$(wildcard fuzz/corpus/$(1)) $(fuzz-seeds-$(1))
endef
$(foreach f,$(FUZZERS),$(eval $(call fuzz-rule,$(word 1,$(subst :, ,$(f))),$(word 2,$(subst :, ,$(f))),$(word 3,$(subst :, ,$(f))),$(word 4,$(subst :, ,$(f))))))

# Benchmarks, in the build `make run` makes: the codec, then the program's start,
# memory, model switch and plug-in beside a minimal JUCE window (BENCH_REPEATS runs per
# model), each figure beside its goal. The start is that of the program `make run`
# starts, with its data, started as a shell does in turn with the minimal window and
# timed to its first frame on screen; bench/outside-start.sh times the same pairs from
# the shell. Instructions are counted with callgrind (valgrind).
BENCH_BUILD ?= $(RUN_BUILD)
bench: $(STAMPS)/deps-bench.stamp
	cmake -S . -B $(BENCH_BUILD) $(RUN_FLAGS) -DTONMESA_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target Tonmesa device_bench startup_bench plugin_bench minimal_window first_frame_watch
	$(BENCH_BUILD)/bench/device_bench
	$(XVFB) $(BENCH_BUILD)/bin/startup_bench

# Every fuzz target, one after the other (make -j does not run them together).
.NOTPARALLEL: fuzz
fuzz:
	for n in $(FUZZ_NAMES); do $(MAKE) --no-print-directory fuzz-$$n || exit 1; done

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-tsan
