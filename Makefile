# MenuDemo: a 32-bit Windows program built on Linux and run under Wine.
#   make demo    set up, build and run the program
#   make test    set up, build and run every test, 32-bit and 64-bit, the
#                32-bit suite built to trap on undefined behaviour and built
#                with Clang, and the DPI-dependent ones again at 144 DPI
#   make         build the 32-bit program (the reference build)
#   make bench   benchmarks against the raw API;  make soak  long reliability runs
#   make lint    clang-tidy, the clang-format check and shellcheck (make test runs it first)
#   make docs    the layer's reference from its headers: build/docs/html/index.html
PRESET       ?= i686
# i686-ubsan: the 32-bit suite again, built to trap on undefined behaviour;
# i686-clang: and built with Clang.
TEST_PRESETS ?= i686 x86_64 i686-ubsan i686-clang
# Lint needs each pointer size once, not the trap build.
LINT_PRESETS ?= i686 x86_64
BUILD        := build/$(PRESET)

.PHONY: all build setup lint docs test demo bench soak clean

# make alone: the program only, not its tests and benchmarks.
all: setup build/$(PRESET)/CMakeCache.txt
	cmake --build --preset $(PRESET) --target MenuDemo

setup:
	@tools/setup

build/%/CMakeCache.txt:
	cmake --preset $* >/dev/null

# build-<preset>: configure once, then build (always: CMake knows what is new).
build-%: setup build/%/CMakeCache.txt FORCE
	cmake --build --preset $*

build: build-$(PRESET)

lint: setup $(foreach p,$(LINT_PRESETS),build/$(p)/CMakeCache.txt)
	tools/lint $(LINT_PRESETS)

# Doxygen over the public headers; an undocumented declaration fails it.
docs: setup
	tools/docs

# examples-<preset>: the example built against the layer installed from
# that build, and with the layer's sources in its own build.
examples-%: build-% FORCE
	tools/build-examples $*

# The tests that depend on the system DPI run again in a session at 144 DPI.
test: lint docs $(addprefix examples-,$(TEST_PRESETS))
	tools/wine-session tools/run-tests $(TEST_PRESETS)
	MENUDEMO_WINE_DPI=144 tools/wine-session tools/run-tests --label dpi $(TEST_PRESETS)

demo: build
	tools/demo $(BUILD)/bin/MenuDemo.exe

bench: build
	tools/bench $(BUILD)

soak: build
	MENUDEMO_SOAK_SCALE=10 MENUDEMO_RUN_TIMEOUT=3000 \
	  tools/wine-run $(BUILD)/bin/ReliabilityTests.exe --gtest_filter='Soak*:Storm*'

clean:
	rm -rf build

.PHONY: FORCE
FORCE:

# Configured trees are kept, not cleaned up as intermediate files.
.PRECIOUS: build/%/CMakeCache.txt
