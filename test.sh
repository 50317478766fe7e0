#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs every test: with GCC (the scenario replays also on a
# bare X display), then with GCC under the sanitizers, then with Clang; then fuzzes the scene and scenario
# readers, and last drives the panel through a real assistive-technology client. Warnings are errors in every
# build. The slow checks (the application on X servers of its own) run in the GCC build only.
set -euo pipefail
cd "$(dirname "$0")"
tools/ensure-packages.sh cmake g++ clang binutils make pkg-config qtbase5-dev qtbase5-dev-tools qttools5-dev \
  qttools5-dev-tools libbenchmark-dev fonts-dejavu-core fonts-wqy-microhei
jobs=$(nproc)
cmake --preset default
cmake --build --preset default -j"$jobs"

# ---- xvfb: the scenario replays on a bare X display (a block of its own) ----
# Offscreen every window is active; on a bare X display (xvfb-run, no window manager) nothing activates the
# window but the application itself. The scenario replays run there too, each compared with its expected trace;
# with xvfb-run installed, tst_app also replays each kind of input step there.
tools/ensure-packages.sh xvfb xauth
for expected in tests/scenarios/*.expected.jsonl; do
  env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY xvfb-run -a -s "-screen 0 1920x1200x24" \
    build/bin/zendral-standin --script "${expected%.expected.jsonl}.json" --expect "$expected"
done
# ---- end of xvfb ----

ctest --preset default -j"$jobs"

# The same tests once more under AddressSanitizer (with LeakSanitizer) and UndefinedBehaviorSanitizer (with
# its float-cast and float division checks), in build-sanitize/. Every report aborts its test, so any report
# fails the run. The suppressions name third-party libraries only.
cmake --preset sanitize
cmake --build --preset sanitize -j"$jobs"
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1:detect_stack_use_after_return=1" \
  LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0" \
  UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1" \
  ctest --preset sanitize -j"$jobs"

# The same tests built with Clang, in build-clang/ (the benchmarks are built, so they compile on both
# compilers, and run in none of these builds).
cmake --preset clang
cmake --build --preset clang -j"$jobs"
ctest --preset clang -j"$jobs"

# ---- fuzz: the scene and scenario readers (a block of its own) ----
# The scene and scenario readers under libFuzzer, in build-fuzz/: a clang build of their libraries with
# AddressSanitizer and UndefinedBehaviorSanitizer (float casts and float division included), each reader
# fuzzed for 60 s from the test scenarios, the sample scene and the docs' JSON. A finding (a sanitizer
# report, a crash, an input slower than 10 s, an over-long error message) fails the run; the input stays in
# build-fuzz/findings/. Leak checks are off here: Qt's JSON parser leaks on text that is not valid JSON.
tools/ensure-packages.sh clang libclang-rt-14-dev
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTQ_FUZZ=ON \
  -DBUILD_TESTING=OFF -DTQ_BUILD_BENCHMARKS=OFF
cmake --build build-fuzz --target fuzz_scene fuzz_scenario -j"$jobs"
fuzz/seeds.sh build-fuzz/seeds
for reader in scene scenario; do
  mkdir -p "build-fuzz/corpus/$reader" "build-fuzz/findings/$reader"
  ASAN_OPTIONS="detect_leaks=0:abort_on_error=1" UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
    "build-fuzz/bin/fuzz_$reader" -max_total_time=60 -timeout=10 -rss_limit_mb=4096 -detect_leaks=0 \
    -dict=fuzz/readers.dict -artifact_prefix="build-fuzz/findings/$reader/" -print_final_stats=1 \
    "build-fuzz/corpus/$reader" build-fuzz/seeds
done
# ---- end of fuzz ----

# ---- accessibility: a real assistive-technology client (a block of its own) ----
# The panel through AT-SPI, as a screen reader sees and drives it, under Xvfb with a D-Bus session and the
# accessibility bus: the stand-in application of the default build, one session by clicks and keys and the same
# by AT-SPI actions, compared call by call (tests/accessibility/). It runs here, in the default build only,
# alone, so that nothing else competes with its X input; about half a minute.
tools/ensure-packages.sh at-spi2-core python3-pyatspi dbus-x11 x11-utils xvfb
tests/accessibility/run.sh build
# ---- end of accessibility ----
