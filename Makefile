# Targets named in the README. Each builds what it needs first.
BUILD ?= build
JOBS ?= $(shell nproc)
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
TSAN_BUILD ?= build-tsan
SECONDS ?= 60
# Warnings fail the build of `make test` (and of anyone who sets WERROR=ON); a plain build
# keeps what its build folder was configured with, OFF at first.
WERROR ?=
# A compiler cache where the machine has one: CI builds the same sources again and again.
CCACHE := $(shell command -v ccache 2>/dev/null)
ifneq ($(CCACHE),)
export CMAKE_CXX_COMPILER_LAUNCHER ?= $(CCACHE)
endif

.PHONY: all build run test unit sanitize tsan e2e cluster bench fuzz clean

all: build

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(if $(WERROR),-DKUGELWERK_WERROR=$(WERROR))
	cmake --build $(BUILD) -j$(JOBS)

# Serves the page; makes a demo draw history in the working directory when there is none.
run: build
	scripts/run $(BUILD)

# Every check, the stages side by side: the browser tests, which mostly wait for the browser,
# start as soon as the plain build is there and run while the sanitizer builds compile.
test:
	$(MAKE) -j3 --output-sync=target WERROR=ON e2e cluster unit sanitize tsan

unit: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

# The unit tests and the fuzz corpora once more under AddressSanitizer and UndefinedBehavior-
# Sanitizer, in a build of their own that holds nothing else. clang's UBSan sees more than
# g++'s (an offset wrapped through an unsigned type, for one).
sanitize:
	cmake -S . -B $(SANITIZE_BUILD) -DKUGELWERK_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DKUGELWERK_TEST_TIMEOUT=300
	LSAN_OPTIONS=suppressions=$(abspath scripts/lsan.supp) \
	  cmake --build $(SANITIZE_BUILD) -j$(JOBS) --target unit_tests fuzz_targets
	cd $(SANITIZE_BUILD) && LSAN_OPTIONS=suppressions=$(abspath scripts/lsan.supp) \
	  ctest --output-on-failure -j$(JOBS)

# The tests of the worker pool, the connections and the sessions under ThreadSanitizer, in a build
# of the web layer alone.
tsan:
	cmake -S . -B $(TSAN_BUILD) -DKUGELWERK_TSAN=ON -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1"
	cmake --build $(TSAN_BUILD) -j$(JOBS) --target thread_tests
	TSAN_OPTIONS=halt_on_error=1 timeout 600 $(TSAN_BUILD)/thread_tests

# Fuzzes every target of fuzz/ for SECONDS each (libFuzzer, clang); new inputs and findings
# stay in $(FUZZ_BUILD).
fuzz:
	cmake -S . -B $(FUZZ_BUILD) -DKUGELWERK_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target fuzz_targets
	scripts/fuzz $(FUZZ_BUILD) $(SECONDS)

# A browser test that fails, fails within this time; it never hangs the run.
NODE_TEST = node --test --test-timeout=180000

# Each test file has a server and a browser of its own, so two files run at once.
e2e: build
	KUGELWERK_BUILD=$(abspath $(BUILD)) $(NODE_TEST) --test-concurrency=2 tests/e2e/

# Two instances behind nginx on loopback (deploy/try-cluster).
cluster: build
	KUGELWERK_BUILD=$(abspath $(BUILD)) $(NODE_TEST) tests/cluster/

# Runs every benchmark even when one fails its own check, then fails naming those that did.
bench: build
	cmake --build $(BUILD) -j$(JOBS) --target benchmarks
	@failed=""; \
	for b in $(BUILD)/bench-*; do $$b || failed="$$failed $${b##*/}"; done; \
	KUGELWERK_BUILD=$(abspath $(BUILD)) node bench/cluster.mjs || failed="$$failed cluster"; \
	if [ -n "$$failed" ]; then echo "Benchmarks that failed their own check:$$failed"; exit 1; fi

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD)
