# The two set-up commands: `make run` and `make test`. Both install what is
# missing (scripts/deps.sh), configure, build, and then run.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test bench test-asan fuzz build deps clean package

deps:
	@./scripts/deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/kivra $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The .deb of the game, in $(BUILD)/.
package: build
	cd $(BUILD) && cpack -G DEB

bench: build
	./$(BUILD)/kivra_bench $(BENCH_ARGS)

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKIVRA_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j $(JOBS)

# The save-file readers under libFuzzer, when clang is there; FUZZ_SECONDS long.
FUZZ_SECONDS ?= 120
fuzz: deps
	@if ! command -v clang++ >/dev/null 2>&1; then echo "clang++ is not installed: the fuzz target is skipped"; exit 0; fi; \
	cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DKIVRA_FUZZ=ON && \
	cmake --build build-fuzz -j $(JOBS) --target save_readers_fuzz && \
	mkdir -p build-fuzz/corpus && TMPDIR=/dev/shm ./build-fuzz/save_readers_fuzz -max_total_time=$(FUZZ_SECONDS) build-fuzz/corpus

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
