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

.PHONY: all deps configure build run test sanitize fuzz bench clean

all: build

deps:
	@bash scripts/install-deps.sh

$(BUILD)/build.ninja: CMakeLists.txt
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY" ]; then \
	    echo "No display: Tonmesa needs an X display. Run it as: xvfb-run -a make run"; exit 1; fi
	$(BUILD)/bin/Tonmesa

test: build
	cd $(BUILD) && $(XVFB) ctest --output-on-failure -j $(JOBS) --timeout 900

# The teardown tests under AddressSanitizer and ThreadSanitizer.
sanitize: deps
	cmake -S . -B $(BUILD)-asan $(CMAKE_FLAGS) -DTONMESA_SANITIZER=address
	cmake --build $(BUILD)-asan -j $(JOBS) --target app_tests
	cd $(BUILD)-asan && ASAN_OPTIONS=detect_leaks=0 $(XVFB) ctest --output-on-failure -L teardown
	cmake -S . -B $(BUILD)-tsan $(CMAKE_FLAGS) -DTONMESA_SANITIZER=thread
	cmake --build $(BUILD)-tsan -j $(JOBS) --target app_tests
	cd $(BUILD)-tsan && TSAN_OPTIONS="suppressions=$(CURDIR)/tests/tsan.supp" $(XVFB) ctest --output-on-failure -L teardown

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-tsan
