# The front door. PRESET names a preset of CMakePresets.json.
PRESET ?= release
BUILD := build/$(PRESET)

# The demo is built like a host's program, against a copy of the library that is installed here.
STAGE := $(CURDIR)/build/stage
DEMO := build/demo
SAMPLE := $(DEMO)/sample.png
PAGE ?= $(SAMPLE)

.PHONY: lib demo test bench format clean configure

lib: configure
	cmake --build $(BUILD) --target talmir

demo: lib
	@cmake --install $(BUILD) --prefix $(STAGE) >/dev/null
	@cmake -S examples -B build/example -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH=$(STAGE) >/dev/null
	@cmake --build build/example
	@mkdir -p $(DEMO)
ifeq ($(PAGE),$(SAMPLE))
	@cmake --build $(BUILD) --target draw_sample_page
	@$(BUILD)/tests/support/draw_sample_page $(SAMPLE)
endif
	build/example/clean_page "$(PAGE)" $(DEMO)

test: configure
	cmake --build $(BUILD)
	ctest --preset $(PRESET) --parallel $(shell nproc)

bench: configure
	cmake --build $(BUILD) --target talmir_bench talmir_bench_core talmir_bench_image
	$(BUILD)/bench/talmir_bench $(ARGS)
	$(BUILD)/bench/talmir_bench_core $(ARGS)
	$(BUILD)/bench/talmir_bench_image $(ARGS)

format:
	scripts/format

clean:
	rm -rf build

configure:
	@scripts/install-packages
	@cmake --preset $(PRESET) --log-level=WARNING >/dev/null
