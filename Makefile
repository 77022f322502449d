# MenuDemo: a 32-bit Windows program built on Linux and run under Wine.
#   make demo   set up, build and run the program
#   make test   set up, build and run every test
#   make        build only
PRESET ?= i686
BUILD  := build/$(PRESET)

.PHONY: all build setup test demo clean

all: build

setup:
	@tools/setup

$(BUILD)/CMakeCache.txt:
	cmake --preset $(PRESET) >/dev/null

build: setup $(BUILD)/CMakeCache.txt
	cmake --build --preset $(PRESET)

test: build
	tools/wine-session ctest --preset $(PRESET)

demo: build
	tools/demo $(BUILD)/bin/MenuDemo.exe

clean:
	rm -rf build
