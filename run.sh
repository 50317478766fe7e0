#!/usr/bin/env bash
# Builds the module and the stand-in host application, then starts the application.
# With a display it opens the window on the sample scene; arguments are passed on (see --help).
# Without one it does what the arguments say offscreen, writing the screenshot and the trace into
# build/standin-output/ named after the scene (--scene FILE) or the scenario (--script FILE); with neither
# it runs the sample session.
set -euo pipefail
cd "$(dirname "$0")"
tools/ensure-packages.sh cmake g++ make pkg-config qtbase5-dev qtbase5-dev-tools qttools5-dev qttools5-dev-tools \
  fonts-dejavu-core fonts-wqy-microhei
cmake --preset default
cmake --build --preset default -j"$(nproc)" --target zendral-standin
app=build/bin/zendral-standin

platform=${QT_QPA_PLATFORM:-}
if { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] || [ -n "$platform" ]; } &&
  [ "$platform" != offscreen ] && [ "$platform" != minimal ]; then
  exec "$app" "$@"
fi

out=build/standin-output
named=
for arg in "$@"; do
  case $arg in
    --scene | --scene=* | --script | --script=*) named=1 ;;
    # A recording is a person's session: the application says that it needs a display.
    --record | --record=*) exec "$app" "$@" ;;
  esac
done
sample=()
[ -n "$named" ] || sample=(--script tests/scenarios/sample-session.json)
# The application reads the command line first: a bad one ends with its usage line and exit 2.
QT_QPA_PLATFORM=offscreen exec "$app" --output "$out" "${sample[@]}" "$@"
