#!/usr/bin/env bash
# A long fuzz run of one reader (fuzz/README.md): builds the fuzzers in build-fuzz/ as ./test.sh does, then runs
# libFuzzer in its fork mode, so that the inputs run in child processes of at most five minutes each and the
# memory Qt's JSON parser leaks goes with each child. Any finding (a crash, a sanitizer report, an input slower
# than 10 s, more than 4 GB of memory) ends the run with a non-zero exit; its input stays in
# build-fuzz/findings/READER/.
#
# usage: fuzz/long-run.sh scene|scenario SECONDS
set -euo pipefail
usage() {
  echo "usage: fuzz/long-run.sh scene|scenario SECONDS" >&2
  exit 2
}
[ $# -eq 2 ] || usage
reader=$1
seconds=$2
case $reader in scene | scenario) ;; *) usage ;; esac
[[ $seconds =~ ^[1-9][0-9]*$ ]] || usage

cd "$(dirname "$0")/.."
tools/ensure-packages.sh cmake clang libclang-rt-14-dev qtbase5-dev
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTQ_FUZZ=ON \
  -DBUILD_TESTING=OFF -DTQ_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-fuzz --target "fuzz_$reader" -j"$(nproc)" >/dev/null
fuzz/seeds.sh build-fuzz/seeds
mkdir -p "build-fuzz/corpus/$reader" "build-fuzz/findings/$reader"
# Fork mode ignores out-of-memory inputs, timeouts and crashes unless told otherwise: each of them is a finding.
ASAN_OPTIONS="detect_leaks=0:abort_on_error=1" UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
  exec "build-fuzz/bin/fuzz_$reader" -fork=1 -ignore_crashes=0 -ignore_ooms=0 -ignore_timeouts=0 \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -detect_leaks=0 -dict=fuzz/readers.dict \
  -artifact_prefix="build-fuzz/findings/$reader/" -print_final_stats=1 "build-fuzz/corpus/$reader" build-fuzz/seeds
