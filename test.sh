#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
tools/ensure-packages.sh cmake g++ make pkg-config qtbase5-dev qtbase5-dev-tools qttools5-dev qttools5-dev-tools \
  libbenchmark-dev fonts-dejavu-core
jobs=$(nproc)
cmake --preset default
cmake --build --preset default -j"$jobs"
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
