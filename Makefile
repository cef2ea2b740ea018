# Targets named in the README. Each builds what it needs first.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all build run test unit e2e cluster bench clean

all: build

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j$(JOBS)

# Serves the page; makes a demo draw history in the working directory when there is none.
run: build
	scripts/run $(BUILD)

test: unit e2e cluster

unit: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

e2e: build
	KUGELWERK_BUILD=$(abspath $(BUILD)) node --test tests/e2e/

# Two instances behind nginx on loopback (deploy/try-cluster).
cluster: build
	KUGELWERK_BUILD=$(abspath $(BUILD)) node --test tests/cluster/

bench: build
	for b in $(BUILD)/bench-*; do $$b; done
	KUGELWERK_BUILD=$(abspath $(BUILD)) node bench/cluster.mjs

clean:
	rm -rf $(BUILD)
