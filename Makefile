# Entry points: build, test, demo, bench.  Everything runs from a clean clone.
BUILD   ?= $(or $(TOV_BUILD),build)
export TOV_BUILD := $(BUILD)
CMAKE_FLAGS := -G Ninja -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release
JOBS    ?= 2
# The tests mostly wait on windows and timers: two lanes of GUI tests (their
# own displays and prefixes, scripts/world.sh) and a third slot for the rest.
LANES   ?= 2
TEST_JOBS ?= 3

.PHONY: configure build test test-heap native fuzz demo bench deps clean dist test-dist

deps:
	@scripts/deps.sh

configure: deps
	@test -f $(BUILD)/build.ninja || cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The hostile sweep runs with Wine's heap checking: a heap error it provokes
# fails it.  The rest runs without, for the clock (make test-heap runs all).
test: build
	TOV_LANES=$(LANES) scripts/world.sh scripts/run-ctest.sh --test-dir $(BUILD) --output-on-failure -j $(TEST_JOBS) --timeout 300 --repeat until-pass:2 -E ExportSweep
	TOV_HEAP_CHECK=1 TOV_LANES=$(LANES) scripts/world.sh scripts/run-ctest.sh --test-dir $(BUILD) --output-on-failure -j $(LANES) --timeout 600 --repeat until-pass:2 -R ExportSweep
	$(MAKE) test-dist
	scripts/native.sh

# The platform-free core under sanitizers: unit tests and a short fuzz run.
native: deps
	scripts/native.sh

# Every fuzz target for FUZZ_SECONDS (60 by default).
fuzz: deps
	FUZZ_SECONDS=$${FUZZ_SECONDS:-60} scripts/native.sh

# Every test again with Wine's heap checking: a heap error fails the test.
test-heap: build
	TOV_HEAP_CHECK=1 TOV_LANES=$(LANES) scripts/world.sh scripts/run-ctest.sh --test-dir $(BUILD) --output-on-failure -j $(TEST_JOBS) --timeout 600

# Only what the demo runs: the library, the host and the two stand-in regex
# libraries its regex example loads; the test programs are left for make test.
demo: configure
	cmake --build $(BUILD) -j $(JOBS) --target TovelkaDLL tovhost bregexp_double hmjre_double
	scripts/world.sh scripts/demo.sh

# The release package: a build directory of its own with the thread checks
# off, only the two programs it ships, then scripts/dist.sh packs the zip.
DIST_BUILD ?= $(BUILD)-dist
dist: deps
	@test -f $(DIST_BUILD)/build.ninja || cmake -S . -B $(DIST_BUILD) $(CMAKE_FLAGS) -DTOV_THREAD_CHECKS=OFF >/dev/null
	cmake --build $(DIST_BUILD) -j $(JOBS) --target TovelkaDLL tovhost
	scripts/dist.sh $(DIST_BUILD)

# The zip as a user meets it: unpacked into an empty folder and run from
# there, in a Wine prefix of the release build's own.
test-dist: dist
	TOV_BUILD=$(DIST_BUILD) scripts/world.sh scripts/test-dist.sh

bench: build
	scripts/world.sh scripts/bench.sh

clean:
	rm -rf $(BUILD) $(BUILD)-native $(BUILD)-dist dist
