# The two commands of the README: `make play` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: setup configure build play test bench web clean

setup:
	@scripts/setup

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DBM_WEB_TEST=$$(command -v emcc >/dev/null && echo ON || echo OFF) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	$(BUILD)/brindlemoor

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

bench: build
	@for b in $(BUILD)/bench_*; do echo "== $$b"; $$b; done
	$(BUILD)/brindlemoor --bench --seed=1 --theme=esgoto --count=40 --draw

# The browser build (needs Debian's emscripten): build-web/index.html and the files beside it.
web:
	@BM_WEB=1 scripts/setup
	@$(MAKE) --no-print-directory configure
	@JOBS=$(JOBS) scripts/web-build build-web $(BUILD)

clean:
	rm -rf $(BUILD)
