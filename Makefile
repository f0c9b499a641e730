# make build | test | demo | bench: each first runs the idempotent set-up script.
# BUILD names the build tree (default build/): the 32-bit Windows build lives there, the 64-bit one in
# $(BUILD)/x64 and the native core build in $(BUILD)/native.
BUILD ?= build
JOBS ?= $(shell nproc)
WIN := $(BUILD)
WIN64 := $(BUILD)/x64
NATIVE := $(BUILD)/native
export TARN_WINEPREFIX := $(abspath $(WIN))/wineprefix
XVFB := tools/with-xvfb.sh
WINE := tools/wine-run.sh
CONFIGURE := cmake -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXPORT_COMPILE_COMMANDS=ON

PREFIX ?= out/install

.PHONY: setup build test demo bench fuzz install dist clean

setup:
	@tools/setup.sh

# The three trees build at the same time; each gets JOBS jobs.
build: setup
	@[ -f $(WIN)/CMakeCache.txt ] || $(CONFIGURE) -S . -B $(WIN) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
	@[ -f $(WIN64)/CMakeCache.txt ] || $(CONFIGURE) -S . -B $(WIN64) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake >/dev/null
	@[ -f $(NATIVE)/CMakeCache.txt ] || cmake -S . -B $(NATIVE) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
	@pids=; for tree in $(NATIVE) $(WIN) $(WIN64); do \
	  cmake --build $$tree -j $(JOBS) -- --no-print-directory -s & pids="$$pids $$!"; \
	done; rc=0; for p in $$pids; do wait $$p || rc=1; done; exit $$rc

test: build
	@echo "== native core tests (ASan, UBSan)"
	@ctest --test-dir $(NATIVE) -j $(JOBS) --output-on-failure
	@echo "== Windows tests under Wine, 32-bit and 64-bit builds side by side"
	@tools/wine-tests.sh $(WIN) $(WIN64) $(JOBS)

demo: build
	@mkdir -p out/gallery
	@$(XVFB) $(WINE) $(WIN)/bin/gallery.exe --shots out/gallery
	@ls out/gallery/*.png

# Each benchmark runs under both builds, the 32-bit figures first.
bench: build
	@$(XVFB) sh -c 'for b in $(WIN)/bin/bench_*.exe; do [ -e "$$b" ] || continue; \
	  n=$$(basename $$b); echo "== $$n, 32-bit"; $(WINE) "$$b" || exit 1; \
	  echo "== $$n, 64-bit"; TARN_WINEPREFIX=$(abspath $(WIN64))/wineprefix $(WINE) $(WIN64)/bin/$$n || exit 1; done'

# make fuzz SECONDS=n: the native core targets under libFuzzer (clang) and the controls under Wine.
SECONDS ?= 600
fuzz: build
	@[ -f $(BUILD)/fuzz/CMakeCache.txt ] || CC=clang CXX=clang++ cmake -S . -B $(BUILD)/fuzz -DCMAKE_BUILD_TYPE=Debug -DTARN_LIBFUZZER=ON >/dev/null
	@cmake --build $(BUILD)/fuzz -j $(JOBS) --target fuzz_spin_numbers fuzz_dial_geometry fuzz_container_settings fuzz_slider_layout fuzz_page_store -- --no-print-directory -s
	@tools/fuzz.sh $(abspath $(BUILD)) $(SECONDS)

# The install tree of both builds (README, "Using an installed TARNLIB").
install: build
	@cmake --install $(WIN) --prefix $(PREFIX) >/dev/null
	@cmake --install $(WIN64) --prefix $(PREFIX) >/dev/null
	@echo "installed into $(PREFIX)"

# Release archives out/dist/tarnlib-<version>-win32.zip and -win64.zip (README, "Release archives").
dist: demo
	@tools/dist.sh $(WIN) out/gallery out/dist
	@tools/dist.sh $(WIN64) out/gallery out/dist

clean:
	rm -rf $(BUILD) out
