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

.PHONY: all deps configure build run test sanitize fuzz bench clean fuzz-configure fuzz-decoder fuzz-gif fuzz-web fuzz-presets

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

# The teardown tests (a keyboard that keeps sending while the main component goes)
# under AddressSanitizer and ThreadSanitizer.
TEARDOWN_TESTS = ./tests/app/app_tests --gtest_filter='Teardown*' && \
	./tests/devicelink/devicelink_tests --gtest_filter='*Teardown*'
sanitize: deps
	cmake -S . -B $(BUILD)-asan $(CMAKE_FLAGS) -DTONMESA_SANITIZER=address
	cmake --build $(BUILD)-asan -j $(JOBS) --target app_tests devicelink_tests
	cd $(BUILD)-asan && export ASAN_OPTIONS=detect_leaks=0 && $(XVFB) sh -c "$(TEARDOWN_TESTS)"
	cmake -S . -B $(BUILD)-tsan $(CMAKE_FLAGS) -DTONMESA_SANITIZER=thread
	cmake --build $(BUILD)-tsan -j $(JOBS) --target app_tests devicelink_tests
	cd $(BUILD)-tsan && export TSAN_OPTIONS="halt_on_error=1 suppressions=$(CURDIR)/tests/tsan.supp" && $(XVFB) sh -c "$(TEARDOWN_TESTS)"

# Fuzzers: a clang build in build-fuzz, every fuzzer runs for FUZZ_SECONDS.
FUZZ_SECONDS ?= 60
FUZZ_BUILD   ?= build-fuzz
$(FUZZ_BUILD)/build.ninja: CMakeLists.txt
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTONMESA_FUZZ=ON -DBUILD_TESTING=OFF

fuzz-configure: deps $(FUZZ_BUILD)/build.ninja

# The reply decoder and the dump maps, started from one message of every reply form.
fuzz-decoder: fuzz-configure
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target ReplyDecoderFuzz ReplyDecoderSeeds
	mkdir -p $(FUZZ_BUILD)/corpus/decoder $(FUZZ_BUILD)/corpus/decoder-seeds
	$(FUZZ_BUILD)/bin/ReplyDecoderSeeds $(FUZZ_BUILD)/corpus/decoder-seeds
	$(FUZZ_BUILD)/bin/ReplyDecoderFuzz -max_total_time=$(FUZZ_SECONDS) -max_len=2048 -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus/decoder $(FUZZ_BUILD)/corpus/decoder-seeds

# The GIF reader, started from small GIFs and the head of the shipped animation, with the
# format's tokens; short inputs keep it fast (thousands of runs a second).
fuzz-gif: fuzz-configure
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target GifFuzz
	mkdir -p $(FUZZ_BUILD)/corpus/gif
	$(FUZZ_BUILD)/bin/GifFuzz -max_total_time=$(FUZZ_SECONDS) -max_len=4096 -rss_limit_mb=4096 -print_final_stats=1 \
	    -dict=fuzz/gif.dict -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus/gif fuzz/corpus/gif

# Web replies, the stored expiry, the service settings file and preset texts.
fuzz-web: fuzz-configure
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target WebReplyFuzz
	mkdir -p $(FUZZ_BUILD)/corpus/web
	$(FUZZ_BUILD)/bin/WebReplyFuzz -max_total_time=$(FUZZ_SECONDS) -max_len=4096 -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus/web

# Preset files, preset texts and the cloud preset replies.
fuzz-presets: fuzz-configure
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target PresetFuzz
	mkdir -p $(FUZZ_BUILD)/corpus/presets
	$(FUZZ_BUILD)/bin/PresetFuzz -max_total_time=$(FUZZ_SECONDS) -max_len=8192 -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus/presets

# Benchmarks, in the build `make run` makes: the codec, then the program's start,
# memory, model switch and plug-in beside a minimal JUCE window (BENCH_REPEATS runs per model).
BENCH_BUILD ?= $(RUN_BUILD)
bench: deps
	cmake -S . -B $(BENCH_BUILD) $(RUN_FLAGS) -DTONMESA_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target device_bench startup_bench minimal_window
	$(BENCH_BUILD)/bench/device_bench
	$(XVFB) $(BENCH_BUILD)/bench/startup_bench

# Every fuzz target, FUZZ_SECONDS each.
fuzz: fuzz-decoder fuzz-gif fuzz-web fuzz-presets

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-tsan
