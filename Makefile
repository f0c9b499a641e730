# make build | test | demo | bench: each first runs the idempotent set-up script.
# BUILD names the build tree (default build/); the native core build lives in $(BUILD)/native.
BUILD ?= build
JOBS ?= $(shell nproc)
WIN := $(BUILD)
NATIVE := $(BUILD)/native
export TARN_WINEPREFIX := $(abspath $(WIN))/wineprefix
XVFB := tools/with-xvfb.sh
WINE := tools/wine-run.sh

.PHONY: setup build test demo bench clean

setup:
	@tools/setup.sh

build: setup
	@[ -f $(WIN)/CMakeCache.txt ] || cmake -S . -B $(WIN) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
	@[ -f $(NATIVE)/CMakeCache.txt ] || cmake -S . -B $(NATIVE) -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@cmake --build $(NATIVE) -j $(JOBS) -- --no-print-directory -s
	@cmake --build $(WIN) -j $(JOBS) -- --no-print-directory -s

test: build
	@echo "== native core tests (ASan, UBSan)"
	@ctest --test-dir $(NATIVE) -j $(JOBS) --output-on-failure
	@echo "== Windows tests under Wine"
	@$(XVFB) ctest --test-dir $(WIN) -j $(JOBS) --output-on-failure

demo: build
	@mkdir -p out/gallery
	@$(XVFB) $(WINE) $(WIN)/bin/gallery.exe --shots out/gallery
	@ls out/gallery/*.png

bench: build
	@$(XVFB) sh -c 'for b in $(WIN)/bin/bench_*.exe; do [ -e "$$b" ] || continue; echo "== $$b"; $(WINE) "$$b" || exit 1; done'

clean:
	rm -rf $(BUILD) out
