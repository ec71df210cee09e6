# The front door. PRESET names a preset of CMakePresets.json.
PRESET ?= release
BUILD := build/$(PRESET)

.PHONY: lib test bench format clean configure

lib: configure
	cmake --build $(BUILD) --target talmir

test: configure
	cmake --build $(BUILD)
	ctest --preset $(PRESET) --parallel $(shell nproc)

bench: configure
	cmake --build $(BUILD) --target talmir_bench talmir_bench_core
	$(BUILD)/bench/talmir_bench $(ARGS)
	$(BUILD)/bench/talmir_bench_core $(ARGS)

format:
	scripts/format

clean:
	rm -rf build

configure:
	@scripts/install-packages
	@cmake --preset $(PRESET) --log-level=WARNING >/dev/null
