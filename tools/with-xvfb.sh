#!/usr/bin/env bash
# Runs a command with a private Xvfb display, then stops the display and the Wine server.
set -uo pipefail
for n in $(seq 90 190); do
  [ -e /tmp/.X$n-lock ] || [ -e /tmp/.X11-unix/X$n ] || { display=$n; break; }
done
Xvfb :$display -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -e /tmp/.X11-unix/X$display ] && break; sleep 0.1; done
export DISPLAY=:$display
"$@"
rc=$?
if [ -n "${TARN_WINEPREFIX:-}" ]; then
  server=/usr/lib/wine/wineserver; [ -x "$server" ] || server=wineserver
  WINEPREFIX=$TARN_WINEPREFIX "$server" -k 2>/dev/null
fi
kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null
exit $rc
