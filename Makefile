# MenuDemo: a 32-bit Windows program built on Linux and run under Wine.
#   make demo    set up, build and run the program
#   make test    set up, build and run every test, 32-bit and 64-bit, the
#                32-bit suite built to trap on undefined behaviour and built
#                with Clang, and the DPI-dependent ones again at 144 DPI; lint
#                and the reference beside the suites
#   make check   the same suites without lint, for the inner loop
#   make         build the 32-bit program (the reference build)
#   make bench   benchmarks against the raw API;  make soak  long reliability runs
#   make lint    clang-tidy, the clang-format check, shellcheck and the
#                layer compiled for ARM64 Windows
#   make docs    the layer's reference from its headers: build/docs/html/index.html
PRESET       ?= i686
# i686-ubsan: the 32-bit suite again, built to trap on undefined behaviour;
# i686-clang: and built with Clang.
TEST_PRESETS ?= i686 x86_64 i686-ubsan i686-clang
# Lint needs each pointer size once, not the trap build.
LINT_PRESETS ?= i686 x86_64
# The DPIs at which the tests labelled dpi run again, after the 96-DPI run.
OTHER_DPIS   ?= 144
# What `make test` runs side by side, each a target below: one more stage
# is one more word here.
TEST_STAGES  ?= lint docs suites
# Jobs of the make that runs the stages (each build runs its preset's own).
TEST_JOBS    ?= 8
BUILD        := build/$(PRESET)
# Runs a recipe as a named stage, timed (tools/timed --report prints them).
TIMED        := tools/timed

.PHONY: all build setup lint layout cross docs check suites test demo bench soak clean

# make alone: the program only, not its tests and benchmarks.
all: setup build/$(PRESET)/CMakeCache.txt
	cmake --build --preset $(PRESET) --target MenuDemo

setup:
	@tools/setup

build/%/CMakeCache.txt:
	cmake --preset $* >/dev/null

# build-<preset>: configure once, then build (always: CMake knows what is new).
# Each build runs its preset's own jobs, outside the jobs of this make.
build-%: setup build/%/CMakeCache.txt FORCE
	@MAKEFLAGS= $(TIMED) build-$* cmake --build --preset $*

# build: the reference preset whole, tests and benchmarks too.
build: build-$(PRESET)

# Doxygen over the public headers; an undocumented declaration fails it.
docs: setup
	@$(TIMED) docs tools/docs

# examples-<preset>: the example built against the layer installed from
# that build, and with the layer's sources in its own build.
examples-%: build-% FORCE
	@MAKEFLAGS= $(TIMED) examples-$* tools/build-examples $*

# tidy-<preset>: clang-tidy from the compile databases of that preset's
# build and its example's build, once both are done: lint never configures
# a tree that another job is building.
tidy-%: examples-% FORCE
	@$(TIMED) tidy-$* tools/lint --tidy $*

layout: setup
	@$(TIMED) layout tools/lint --layout

# The layer's sources compiled for 64-bit ARM Windows (and counted in
# Clang's MSVC mode) as the x86_64 build compiles them; its compile
# database comes with that build, which lint builds anyway.
cross: build-x86_64
	@$(TIMED) cross tools/lint --cross x86_64

lint: $(addprefix tidy-,$(LINT_PRESETS)) layout cross

# suites: every suite of each test preset at 96 DPI, then the tests
# labelled dpi at each other DPI; each test run in a Wine session of its own
# (tools/run-tests).
suites: $(addprefix examples-,$(TEST_PRESETS))
	@$(TIMED) suites-96dpi tools/run-tests $(TEST_PRESETS)
	@$(foreach dpi,$(OTHER_DPIS),MENUDEMO_WINE_DPI=$(dpi) \
	  $(TIMED) suites-$(dpi)dpi tools/run-tests --label dpi $(TEST_PRESETS) &&) true

# The stages run side by side, each one's output shown whole when it ends;
# the time of each stage is printed at the end, however it ended.
check test: setup
	@$(TIMED) --clear
	@$(MAKE) --no-print-directory -j$(TEST_JOBS) --output-sync=target \
	  $(if $(filter check,$@),suites,$(TEST_STAGES)); \
	status=$$?; $(TIMED) --report; exit $$status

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
