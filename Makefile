# The two commands of the README: `make play` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: setup configure build play test texts bench fuzz web install uninstall package clean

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
	cd $(BUILD) && CMAKE_BUILD_PARALLEL_LEVEL=$(JOBS) ctest --output-on-failure -j $(JOBS) --timeout 300

# Every fuzzer for FUZZ_SECONDS each (FUZZ=name... for some): the corpus grows and crashes are
# kept in $(BUILD)/fuzz/.
FUZZ_SECONDS ?= 60
FUZZ ?=
fuzz: build
	@CMAKE_BUILD_PARALLEL_LEVEL=$(JOBS) scripts/checks-build $(BUILD)/checks $(BUILD)
	@scripts/fuzz run $(BUILD)/checks $(FUZZ_SECONDS) $(FUZZ)

# Every text the smoke and screenshot runs show must have its row in the translation table
# (src/game/data/Translations.cpp); this lists the missing ones as rows ready to fill in.
texts: build
	cd $(BUILD) && ctest --output-on-failure -R '^(smoke|shots)$$'

bench: build
	@for b in $(BUILD)/bench_*; do echo "== $$b"; $$b; done
	$(BUILD)/brindlemoor --bench --seed=1 --theme=esgoto --count=40 --draw

# Installs into PREFIX (DESTDIR for staging). Builds first, except as root in someone else's
# build folder (`sudo make install`), which installs what is built and leaves their files theirs.
install:
	@if [ ! -x $(BUILD)/brindlemoor ] || [ "$$(id -u)" = "$$(stat -c %u $(BUILD))" ]; then \
	  $(MAKE) --no-print-directory build; fi
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"
	@sed 's|^|$(DESTDIR)|' $(BUILD)/install_manifest.txt > $(BUILD)/installed_files.txt
	@if [ "$$(id -u)" = 0 ]; then chown --reference=$(BUILD) $(BUILD)/install_manifest.txt $(BUILD)/installed_files.txt; fi

# Removes what the last `make install` from this build folder installed (DESTDIR included).
uninstall:
	@cmake -DMANIFEST=$(abspath $(BUILD))/installed_files.txt -P dist/uninstall.cmake

# The Debian package: $(BUILD)/brindlemoor_<version>_<arch>.deb
package: build
	@cd $(BUILD) && cpack -G DEB
	@ls $(BUILD)/*.deb

# The browser build (needs Debian's emscripten): build-web/index.html and the files beside it.
web:
	@BM_WEB=1 scripts/setup
	@$(MAKE) --no-print-directory configure
	@JOBS=$(JOBS) scripts/web-build build-web $(BUILD)

clean:
	rm -rf $(BUILD)
