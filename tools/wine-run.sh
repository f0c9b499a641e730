#!/usr/bin/env bash
# Runs one Windows program under 32-bit Wine with the build tree's own prefix.
# The caller provides the X display (tools/with-xvfb.sh); the prefix is made on first use.
set -euo pipefail
exe=$1; shift
bindir=$(cd "$(dirname "$exe")" && pwd)
export WINEPREFIX=${TARN_WINEPREFIX:-$(dirname "$bindir")/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEARCH=win32
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wine=/usr/lib/wine/wine
[ -x "$wine" ] || wine=$(command -v wine)
if [ -z "${DISPLAY:-}" ]; then
  echo "wine-run: no DISPLAY; run through tools/with-xvfb.sh" >&2
  exit 2
fi
# First use makes the prefix; programs that must see a 16-bit host get the "win31" version.
(
  flock 9
  if [ ! -f "$WINEPREFIX/.tarn-ready" ]; then
    mkdir -p "$WINEPREFIX"
    "$wine" wineboot -i >/dev/null 2>&1 || true
    # A crashing test ends its process instead of waiting in the debugger.
    "$wine" reg delete "HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\AeDebug" /v Debugger /f >/dev/null 2>&1 || true
    # Without a window manager on the virtual display, managed windows wait 2 s to be withdrawn.
    "$wine" reg add "HKCU\\Software\\Wine\\X11 Driver" /v Managed /d N /f >/dev/null 2>&1
    for app in frame_relay16_tests.exe; do
      "$wine" reg add "HKCU\\Software\\Wine\\AppDefaults\\$app" /v Version /d win31 /f >/dev/null 2>&1
    done
    touch "$WINEPREFIX/.tarn-ready"
  fi
) 9>"$(dirname "$WINEPREFIX")/.wineprefix.lock"
exec "$wine" "$exe" "$@"
