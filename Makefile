# The front door. PRESET names a preset of CMakePresets.json.
PRESET ?= release
BUILD := build/$(PRESET)

# The demo is built like a host's program, against a copy of the library that is installed here.
STAGE := $(CURDIR)/build/stage
DEMO := build/demo
SAMPLE := $(DEMO)/sample.png
PAGE ?= $(SAMPLE)

FUZZ_SECONDS ?= 60
CORPUS := build/corpus

.PHONY: lib demo test test-threads fuzz bench format clean configure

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

test-threads: override PRESET := tsan
test-threads: configure
	cmake --build build/tsan --target test_threads
	ctest --test-dir build/tsan/tests/boundary --tests-regex '^threads\.' --no-tests=error --output-on-failure

# An input that fails is saved in build/fuzz; give it to talmir_fuzz to see the failure again.
fuzz: override PRESET := fuzz
fuzz: configure
	cmake --build build/fuzz --target talmir_fuzz
	@mkdir -p $(CORPUS)
	build/fuzz/fuzz/talmir_fuzz $(CORPUS) -max_total_time=$(FUZZ_SECONDS) -max_len=256 -len_control=0 -entropic=0 \
		-timeout=60 -malloc_limit_mb=512 -artifact_prefix=build/fuzz/ -verbosity=0 -print_final_stats=1

bench: configure
	cmake --build $(BUILD) --target talmir_bench talmir_bench_core talmir_bench_image talmir_bench_rows
	$(BUILD)/bench/talmir_bench $(ARGS)
	$(BUILD)/bench/talmir_bench_core $(ARGS)
	$(BUILD)/bench/talmir_bench_image $(ARGS)
	$(BUILD)/bench/talmir_bench_rows --benchmark_counters_tabular=true $(ARGS)

format:
	scripts/format

clean:
	rm -rf build

configure:
	@scripts/install-packages
	@cmake --preset $(PRESET) --log-level=WARNING >/dev/null
