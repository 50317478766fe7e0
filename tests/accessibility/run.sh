#!/usr/bin/env bash
# The assistive-technology test: an X server (Xvfb), a D-Bus session and the accessibility bus of its own, then
# at_client.py, which drives the stand-in application through AT-SPI. Every process started here ends with the
# script, however it ends; the whole run is bounded by TQ_AT_TIMEOUT seconds (default 120).
# Usage: tests/accessibility/run.sh [BUILD_DIR]   (default: build/). TQ_AT_KEEP=1 keeps the work folder.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$source_dir/build}" && pwd)
app=$build/bin/zendral-standin
[ -x "$app" ] || { echo "no application at $app: build first" >&2; exit 2; }
for tool in Xvfb xprop dbus-daemon dbus-send timeout; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (at-spi2-core, dbus-x11, x11-utils, xvfb)" >&2; exit 2; }
done
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "at-spi2-core is missing" >&2; exit 2; }
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "python3-pyatspi is missing" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tq-atspi.XXXXXX")
# Each process is ended by its own id; the bus launcher and the registry end with the session bus.
stop() {
  local pid_file
  for pid_file in "$work/client.pid" "$work/app.pid" "$work/dbus.pid" "$work/xvfb.pid"; do
    if [ -s "$pid_file" ]; then
      local pid
      pid=$(cat "$pid_file")
      kill "$pid" 2>/dev/null && for _ in $(seq 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      kill -9 "$pid" 2>/dev/null || true
    fi
  done
  if [ "${TQ_AT_KEEP:-}" = 1 ]; then echo "work folder kept: $work"; else rm -rf "$work"; fi
}
trap stop EXIT
trap 'exit 130' INT TERM

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export LANGUAGE=en LC_ALL=C.UTF-8
unset QT_QPA_PLATFORM

# The X server picks a free display and says which. -noreset keeps the root window's AT_SPI_BUS property
# when the last client leaves (between the two runs of the application).
exec 3>"$work/display"
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1600x1000x24 >"$work/xvfb.log" 2>&1 &
echo $! >"$work/xvfb.pid"
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 2; }
export DISPLAY=:$(head -n1 "$work/display")

# A session bus of its own; the accessibility bus is started on it when first asked for.
dbus-daemon --session --nofork --address="unix:path=$work/session-bus" --print-pid=4 \
  4>"$work/dbus.pid" >"$work/dbus.log" 2>&1 &
for _ in $(seq 100); do [ -S "$work/session-bus" ] && [ -s "$work/dbus.pid" ] && break; sleep 0.1; done
[ -S "$work/session-bus" ] || { echo "the D-Bus session did not start:" >&2; cat "$work/dbus.log" >&2; exit 2; }
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/session-bus

# Qt 5 finds the accessibility bus through the root window's AT_SPI_BUS property.
address=$(timeout 15 dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
  org.a11y.Bus.GetAddress | sed 's/^ *//')
[ -n "$address" ] || { echo "the accessibility bus did not start" >&2; exit 2; }
xprop -root -f AT_SPI_BUS 8s -set AT_SPI_BUS "$address"

status=0
# The module's accessibility program, which on an offscreen platform cannot see accessibility active, here
# with the screen reader's bus: its rows' descriptions and announcements are checked too.
if [ -x "$build/bin/tst_accessibility" ]; then
  QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 timeout -k 5 60 "$build/bin/tst_accessibility" \
    >"$work/tst_accessibility.log" 2>&1 || { status=1; cat "$work/tst_accessibility.log" >&2; }
  grep -q '^SKIP' "$work/tst_accessibility.log" && { status=1; echo "tst_accessibility skipped checks with the bus:" >&2; grep '^SKIP' "$work/tst_accessibility.log" >&2; }
  grep '^Totals' "$work/tst_accessibility.log" || true
fi
timeout -k 5 "${TQ_AT_TIMEOUT:-120}" /usr/bin/python3 -u -B "$here/at_client.py" --app "$app" \
  --scene "$here/scene.json" --form "$source_dir/resources/TQAutoHideMeshSection.ui" --work "$work" ${TQ_AT_KEEP:+--dump} &
echo $! >"$work/client.pid"
wait "$(cat "$work/client.pid")" || status=$?
[ "$status" -ne 124 ] || echo "the assistive-technology test ran out of time (${TQ_AT_TIMEOUT:-120} s)" >&2
exit "$status"
