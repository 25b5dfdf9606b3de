# make run  : install what is missing, build, start the program on the bundled sample log
# make test : install what is missing, build, run every test, and the core's tests again
#             under AddressSanitizer and UndefinedBehaviorSanitizer, and under
#             ThreadSanitizer in a build that scans text without vector instructions, and the
#             Windows build's tests under Wine, and every fuzzer built and run once
#             over its seed corpus
# make lint : install clang-format and clang-tidy, check the formatting and run the
#             naming, bug-prone, performance and complexity checks on every source, the
#             fuzzers' and the Windows ones included (not part of make test; CI runs it
#             after make test)
# make windows         : build Qt for Windows once (cached below ${XDG_CACHE_HOME:-~/.cache}/aerotally),
#                        then cross-compile aerotally.exe, aerotally-cli.exe and their tests
# make windows-package : the zip for Windows users (both programs, the program directory, the licences)
# make package : build aerotally_<version>_<arch>.deb in $(BUILD)/
# make fuzz : install clang, build the fuzzers, run each for FUZZ_SECONDS on a copy of
#             its seed corpus; a crash fails
BUILD ?= build
JOBS ?= $(shell nproc)
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
FUZZ_BUILD ?= build-fuzz
WINDOWS_BUILD ?= build-windows
LINT_BUILD ?= build-lint
VERSION := $(shell sed -n 's/^project.* VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
WINDOWS_PACKAGE = $(WINDOWS_BUILD)/aerotally-$(VERSION)-windows-x64.zip
FUZZ_SECONDS ?= 60
FUZZERS = load ini language rtf text_seams index_seams follow events
# Every sanitizer report fails the test or fuzzer that caused it.
SANITIZER_ENV = ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:strict_string_checks=1 \
                UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
                TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

PACKAGES = cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev libicu-dev \
           libcli11-dev nlohmann-json3-dev qt6-base-dev ripgrep fonts-liberation xvfb xauth \
           qt6-translations-l10n python3 chromium \
           dpkg-dev help2man desktop-file-utils appstream lintian imagemagick
FUZZ_PACKAGES = clang-14 libclang-rt-14-dev
LINT_PACKAGES = clang-format clang-tidy
# wine64 alone runs the 64-bit programs; no i386 architecture is needed.
# Qt for Windows is built from Debian's source of the host's Qt (dpkg-dev and
# debian-keyring verify it); the window's tests run under Wine on Xvfb with a window
# manager, with these fonts renamed by fontTools in the Wine prefix.
WINDOWS_PACKAGES = g++-mingw-w64-x86-64-posix wine wine64 dpkg-dev debian-keyring ninja-build xz-utils \
                   fonts-dejavu-core fonts-liberation python3-fonttools openbox
SOURCE_DIRS = platform text lang log events stats export game cli app tests bench log_generator fuzz tools

.PHONY: deps fuzz-deps lint-deps windows-deps configure build asan-build tsan-build windows windows-package \
        test lint package fuzz-build fuzz fuzz-replay run clean

# Installs the missing ones of the Debian packages $(1) when run as root, else names them.
define install_missing
	@missing=""; \
	for p in $(1); do dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'ok installed' || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; \
	  else \
	    echo "Please install these Debian packages first (as root):"; \
	    echo "  apt-get install -y$$missing"; exit 1; \
	  fi; \
	fi
endef

deps:
	$(call install_missing,$(PACKAGES))

fuzz-deps: deps
	$(call install_missing,$(FUZZ_PACKAGES))

lint-deps: fuzz-deps windows-deps
	$(call install_missing,$(LINT_PACKAGES))

windows-deps: deps
	$(call install_missing,$(WINDOWS_PACKAGES))

configure: deps
	cmake -S . -B $(BUILD)

build: configure
	cmake --build $(BUILD) -j$(JOBS)

# The core's tests only: the windows and the benchmarks are not built under the sanitizers.
asan-build: deps
	cmake -S . -B $(ASAN_BUILD) -DAEROTALLY_SANITIZE=ON -DAEROTALLY_BUILD_APP=OFF -DAEROTALLY_BUILD_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j$(JOBS) --target core_tests

# The threads (loading, exports, the concurrency primitives) under ThreadSanitizer;
# the same build checks the plain byte scan that machines without vector
# instructions use.
tsan-build: deps
	cmake -S . -B $(TSAN_BUILD) -DAEROTALLY_SANITIZE_THREAD=ON -DAEROTALLY_PLAIN_SCAN=ON \
	  -DAEROTALLY_BUILD_APP=OFF -DAEROTALLY_BUILD_BENCH=OFF
	cmake --build $(TSAN_BUILD) -j$(JOBS) --target core_tests

# The core, the CLI and the window for Windows, cross-compiled against a static Qt of
# its own; their tests run under Wine in a prefix of the build's own, and compare the
# CLI and the score panel with those of $(BUILD).
windows: windows-deps
	qt=$$(cmake/windows-qt $(JOBS)) && \
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=$$qt/lib/cmake/Qt6/qt.toolchain.cmake \
	  -DQT_CHAINLOAD_TOOLCHAIN_FILE=$(abspath cmake/mingw-w64-x86_64.cmake) -DCMAKE_BUILD_TYPE=Release \
	  -DAEROTALLY_BUILD_BENCH=OFF -DAEROTALLY_COMPARE_WITH_CLI=$(abspath $(BUILD))/bin/aerotally-cli \
	  -DAEROTALLY_COMPARE_WITH_BUILD=$(abspath $(BUILD))
	cmake --build $(WINDOWS_BUILD) -j$(JOBS)

# The licences of what the zip ships besides the project's: Qt (LGPL-3.0, with
# Debian's copyright file of its source) and the MinGW-w64 runtime linked into both
# programs (its C runtime and winpthreads; GCC's libgcc and libstdc++).
windows-package: windows
	rm -rf $(WINDOWS_BUILD)/package $(WINDOWS_PACKAGE)
	mkdir -p $(WINDOWS_BUILD)/package/aerotally/licences
	for program in aerotally aerotally-cli; do \
	  x86_64-w64-mingw32-strip -o $(WINDOWS_BUILD)/package/aerotally/$$program.exe $(WINDOWS_BUILD)/bin/$$program.exe; \
	done
	cp -r res/programdir/. $(WINDOWS_BUILD)/bin/translations README.md $(WINDOWS_BUILD)/package/aerotally/
	cp LICENSE $(WINDOWS_BUILD)/package/aerotally/licences/aeroTALLY.txt
	cp /usr/share/common-licenses/LGPL-3 $(WINDOWS_BUILD)/package/aerotally/licences/Qt-LGPL-3.0.txt
	cp /usr/share/common-licenses/GPL-3 $(WINDOWS_BUILD)/package/aerotally/licences/Qt-GPL-3.0.txt
	cp /usr/share/doc/libqt6core6/copyright $(WINDOWS_BUILD)/package/aerotally/licences/Qt-copyright.txt
	cp /usr/share/doc/mingw-w64-common/copyright $(WINDOWS_BUILD)/package/aerotally/licences/MinGW-w64-runtime.txt
	cp /usr/share/doc/gcc-mingw-w64-base/copyright $(WINDOWS_BUILD)/package/aerotally/licences/GCC-runtime.txt
	@# Python's zip marks the names as UTF-8, so that Espanôl unpacks whole on Windows.
	cd $(WINDOWS_BUILD)/package && python3 -c 'import shutil, sys; shutil.make_archive(sys.argv[1], "zip", ".", "aerotally")' \
	  $(abspath $(WINDOWS_PACKAGE:.zip=))
	@echo "$(WINDOWS_PACKAGE)"

test: build asan-build tsan-build windows fuzz-replay
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)
	$(SANITIZER_ENV) ctest --test-dir $(ASAN_BUILD) --output-on-failure -j$(JOBS)
	$(SANITIZER_ENV) ctest --test-dir $(TSAN_BUILD) --output-on-failure -j$(JOBS)
	ctest --test-dir $(WINDOWS_BUILD) --output-on-failure -j$(JOBS)

# clang-tidy checks each source in a configuration that compiles it: the main one,
# the fuzzers' (clang) and, for the Windows branches, the cross build's. Nothing is
# built: only the moc output that the window tests include is made (the /fast rules
# skip the targets' dependencies).
lint: lint-deps
	find $(SOURCE_DIRS) -name '*.cpp' -o -name '*.h' | xargs clang-format --dry-run --Werror
	cmake -S . -B $(LINT_BUILD)/main -G 'Unix Makefiles'
	cmake --build $(LINT_BUILD)/main --target $$(sed -n 's|^\([^ :]*_autogen\)/fast:.*|\1/fast|p' $(LINT_BUILD)/main/Makefile)
	run-clang-tidy -p $(LINT_BUILD)/main -j $(JOBS) -quiet '$(CURDIR)/($(shell echo $(SOURCE_DIRS) | tr ' ' '|'))/'
	CC=clang-14 CXX=clang++-14 cmake -S . -B $(LINT_BUILD)/fuzz -DAEROTALLY_BUILD_FUZZ=ON
	run-clang-tidy -p $(LINT_BUILD)/fuzz -j $(JOBS) -quiet '$(CURDIR)/fuzz/'
	cmake -S . -B $(LINT_BUILD)/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	  -DAEROTALLY_BUILD_APP=OFF -DAEROTALLY_BUILD_BENCH=OFF
	@# clang does not find the MinGW compiler's C++ headers by itself: they are the ones it names.
	run-clang-tidy -p $(LINT_BUILD)/windows -j $(JOBS) -quiet \
	  $$(echo | x86_64-w64-mingw32-g++-posix -xc++ -E -v - 2>&1 | sed -n 's|^ \(/.*/include/c++.*\)|-extra-arg=-isystem\1|p') \
	  '$(CURDIR)/.*_windows\.cpp$$'

package: build
	cd $(BUILD) && cpack

fuzz-build: fuzz-deps
	CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ_BUILD) -DAEROTALLY_BUILD_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target fuzzers

fuzz: $(addprefix fuzz-run-,$(FUZZERS))

# Each fuzzer once over every seed of its corpus (-runs=0: no mutations), so that a
# change that breaks a fuzzer's build or trips it on a seed fails make test.
fuzz-replay: fuzz-build
	@for f in $(FUZZERS); do \
	  echo "$$f: its seed corpus"; \
	  $(SANITIZER_ENV) $(FUZZ_BUILD)/fuzz/$${f}_fuzzer -runs=0 -timeout=60 -rss_limit_mb=4096 fuzz/corpus/$$f \
	    >$(FUZZ_BUILD)/replay-$$f.log 2>&1 || { cat $(FUZZ_BUILD)/replay-$$f.log; exit 1; }; \
	done

# One fuzzer on a fresh copy of its seed corpus, with its dictionary fuzz/<name>.dict
# (the index seams and follow read logs as the load does).
FUZZ_DICT_index_seams = load
FUZZ_DICT_follow = load
fuzz-run-%: fuzz-build
	rm -rf $(FUZZ_BUILD)/corpus/$* $(FUZZ_BUILD)/artifacts/$*
	mkdir -p $(FUZZ_BUILD)/corpus $(FUZZ_BUILD)/artifacts/$*
	cp -r fuzz/corpus/$* $(FUZZ_BUILD)/corpus/$*
	$(SANITIZER_ENV) $(FUZZ_BUILD)/fuzz/$*_fuzzer -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
	  -rss_limit_mb=4096 -dict=fuzz/$(or $(FUZZ_DICT_$*),$*).dict -artifact_prefix=$(FUZZ_BUILD)/artifacts/$*/ \
	  $(FUZZ_BUILD)/corpus/$* || { echo "$*: findings in $(FUZZ_BUILD)/artifacts/$*/"; exit 1; }

# Without a display the desktop program cannot start: the sample's tree is printed instead.
run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display (DISPLAY and WAYLAND_DISPLAY are unset), so the desktop program cannot start."; \
	  echo "This is the tree of the sample log, from aerotally-cli:"; \
	  $(BUILD)/bin/aerotally-cli tree $(BUILD)/bin/sample.log; \
	else \
	  $(BUILD)/bin/aerotally $(BUILD)/bin/sample.log; \
	fi

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD) $(WINDOWS_BUILD) $(LINT_BUILD)
