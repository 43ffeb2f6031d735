# The two set-up commands: `make run` and `make test`. Both install what is
# missing (scripts/deps.sh), configure, build, and then run.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test bench test-asan fuzz build deps clean package web web-deps test-web audit-web
.PHONY: soak crashtest bench-web profile-web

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
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 ctest --output-on-failure -j $(JOBS)

# Every reader of an outside file under libFuzzer, when clang is there;
# FUZZ_SECONDS long, or FUZZ_RUNS inputs in each of FUZZ_JOBS processes
# (0: one, in the foreground; more write build-fuzz/fuzz-N.log each).
FUZZ_SECONDS ?= 120
FUZZ_RUNS ?= -1
FUZZ_JOBS ?= 0
fuzz: deps
	@if ! command -v clang++ >/dev/null 2>&1; then echo "clang++ is not installed: the fuzz target is skipped"; exit 0; fi; \
	cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DKIVRA_FUZZ=ON && \
	cmake --build build-fuzz -j $(JOBS) --target file_readers_fuzz && \
	mkdir -p build-fuzz/corpus && cd build-fuzz && ./file_readers_fuzz -max_total_time=$(FUZZ_SECONDS) -runs=$(FUZZ_RUNS) \
	  -jobs=$(FUZZ_JOBS) -workers=$(FUZZ_JOBS) corpus

# Random play under ASan and UBSan for SOAK_FRAMES frames in SOAK_JOBS runs
# at a time; a failing run prints the script that replays it.
SOAK_FRAMES ?= 100000
SOAK_JOBS ?= 4
soak: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKIVRA_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target kivra
	./soak/soak.sh $(ASAN_BUILD)/kivra $(SOAK_FRAMES) $(SOAK_JOBS)

# Kill -9 at random moments of play and of a reset, CRASH_KILLS times,
# checking every save file and a clean restart after each.
CRASH_KILLS ?= 100
CRASH_JOBS ?= 3
crashtest: build
	cmake --build $(BUILD) -j $(JOBS) --target kivra_crashtest
	./$(BUILD)/kivra_crashtest $(BUILD)/kivra $(CRASH_KILLS) $(CRASH_JOBS)

# The game as a web page (WebAssembly): scripts/web_deps.sh installs Emscripten
# and Chromium, scripts/web_libs.sh builds the libraries once into
# $(WEB_BUILD)/libs, the game is built in $(WEB_BUILD), and the site (the
# page and what it loads, with its icons drawn by the desktop game) is
# written alone into $(WEB_SITE).
WEB_BUILD ?= build-web
WEB_SITE  ?= $(WEB_BUILD)/site
WEB_ENV    = NODE_PATH=/usr/share/nodejs

web-deps:
	@./scripts/web_deps.sh

web: web-deps $(BUILD)/CMakeCache.txt
	./scripts/web_libs.sh $(WEB_BUILD)/libs $(JOBS)
	@if [ ! -f $(WEB_BUILD)/CMakeCache.txt ]; then \
	  $(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
	    -DKIVRA_WEB_LIBS=$(CURDIR)/$(WEB_BUILD)/libs/prefix; fi
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)
	cmake --build $(BUILD) -j $(JOBS) --target kivra
	node scripts/web_site.mjs $(WEB_BUILD) $(BUILD)/kivra $(WEB_SITE)
	@echo "The web site is in $(WEB_SITE)/. Serve it on this machine with:"
	@echo "  node tests/web/serve.mjs $(WEB_SITE) 8080    # then open http://127.0.0.1:8080/"

# The web page in headless Chromium, its pictures compared with the desktop's
# headless frames of the same input; pictures and figures in $(WEB_BUILD)/test.
test-web: web build
	node tests/web/test_web.mjs $(WEB_SITE) $(BUILD)/kivra $(WEB_BUILD)/test

# Lighthouse's mobile audit of the site (slow 4G, a 4x slower CPU) with
# Debian's Chromium: the scores, the bytes sent on a first and a second
# visit and the time to the first frame of each. AUDIT_BEFORE=DIR audits an
# older page beside it (an older revision's build-web/site, or its build-web
# from before the site had a folder). Lighthouse is an npm dev dependency,
# installed here.
AUDIT_BEFORE ?=
audit-web: web
	@./scripts/audit_deps.sh
	node tests/web/audit_web.mjs $(WEB_SITE) $(WEB_BUILD)/audit $(AUDIT_BEFORE)

# The page's frame costs in headless Chromium, unthrottled and with the CPU
# slowed 4x, beside the desktop's headless figures of the same play.
bench-web: web build
	node bench/web/bench_web.mjs $(WEB_SITE) $(BUILD)/kivra

# Where the page's main thread spends each screen's frames (Chromium's
# profiler; the game's functions named from the build's symbol map).
profile-web: web
	node bench/web/profile_web.mjs $(WEB_SITE)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WEB_BUILD)
