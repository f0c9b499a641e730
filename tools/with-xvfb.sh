#!/usr/bin/env bash
# Runs a command with a private Xvfb display, then stops the display and the Wine server.
# Xvfb picks a free display number itself (-displayfd), so runs started at the same moment never share
# one: each has its own focus and activation.
set -uo pipefail
numfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numfile" >/dev/null 2>&1 &
xvfb=$!
display=
for _ in $(seq 100); do
  display=$(tr -dc 0-9 <"$numfile")
  [ -n "$display" ] && [ -e /tmp/.X11-unix/X$display ] && break
  kill -0 $xvfb 2>/dev/null || break
  sleep 0.1
done
rm -f "$numfile"
if [ -z "$display" ]; then
  echo "with-xvfb: Xvfb did not start" >&2
  kill $xvfb 2>/dev/null
  exit 2
fi
export DISPLAY=:$display
"$@"
rc=$?
if [ -n "${TARN_WINEPREFIX:-}" ]; then
  server=/usr/lib/wine/wineserver; [ -x "$server" ] || server=wineserver
  WINEPREFIX=$TARN_WINEPREFIX "$server" -k 2>/dev/null
fi
kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null
exit $rc
