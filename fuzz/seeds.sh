#!/usr/bin/env bash
# Writes the fuzzers' seeds into the folder given: the test scenarios and their scene, the built-in sample
# scene, the docs' example files and every JSON block of the README and the docs.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$1
mkdir -p "$out"
for file in tests/scenarios/*.json standin/scenario/resources/*.json $(find docs -name '*.json' 2>/dev/null); do
  cp "$file" "$out/$(echo "$file" | tr '/' '_')"
done
for doc in README.md docs/*.md; do
  awk -v prefix="$out/$(echo "$doc" | tr '/' '_')" '
    /^```json/ { inside = 1; count++; file = prefix "." count ".json"; next }
    /^```/ && inside { inside = 0; close(file); next }
    inside { print > file }' "$doc"
done
