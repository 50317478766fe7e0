#!/usr/bin/env bash
# Builds the module and the stand-in host application, then starts the application.
# With a display it opens the window on the sample scene; arguments are passed on (see --help).
# Without one it runs the sample session offscreen and writes a screenshot and a trace.
set -euo pipefail
cd "$(dirname "$0")"
tools/ensure-packages.sh cmake g++ make pkg-config qtbase5-dev qtbase5-dev-tools qttools5-dev qttools5-dev-tools \
  fonts-dejavu-core
cmake --preset default
cmake --build --preset default -j"$(nproc)" --target zendral-standin
app=build/bin/zendral-standin

platform=${QT_QPA_PLATFORM:-}
if { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] || [ -n "$platform" ]; } &&
  [ "$platform" != offscreen ] && [ "$platform" != minimal ]; then
  exec "$app" "$@"
fi

out=build/standin-output
mkdir -p "$out"
echo "No display: running the sample session offscreen."
QT_QPA_PLATFORM=offscreen "$app" --script tests/scenarios/sample-session.json \
  --trace "$out/sample-session.trace.jsonl" --screenshot "$out/sample-session.png" "$@"
echo "Screenshot: $PWD/$out/sample-session.png"
echo "Trace:      $PWD/$out/sample-session.trace.jsonl"
