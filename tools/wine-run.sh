#!/usr/bin/env bash
# Runs one Windows program under Wine with the build tree's own prefix: a 32-bit program under 32-bit
# Wine in a win32 prefix, a 64-bit one under 64-bit Wine in a win64 prefix (read from its PE header).
# The caller provides the X display (tools/with-xvfb.sh); the prefix is made on first use.
set -euo pipefail
exe=$1; shift
bindir=$(cd "$(dirname "$exe")" && pwd)
export WINEPREFIX=${TARN_WINEPREFIX:-$(dirname "$bindir")/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

pe=$(od -An -tu4 -j60 -N4 "$exe" | tr -d ' ')
machine=$(od -An -tx2 -j$((pe + 4)) -N2 "$exe" | tr -d ' ')
if [ "$machine" = 8664 ]; then
  export WINEARCH=win64
  wine=/usr/lib/wine/wine64
else
  export WINEARCH=win32
  wine=/usr/lib/wine/wine
fi
[ -x "$wine" ] || wine=$(command -v "$(basename "$wine")")
if [ -z "${DISPLAY:-}" ]; then
  echo "wine-run: no DISPLAY; run through tools/with-xvfb.sh" >&2
  exit 2
fi
# First use makes the prefix; programs that must see a 16-bit host get the "win31" version.
(
  flock 9
  if [ ! -f "$WINEPREFIX/.tarn-ready2" ]; then
    mkdir -p "$WINEPREFIX"
    "$wine" wineboot -i >/dev/null 2>&1 || true
    # A crashing test ends its process instead of waiting in the debugger: without a Debugger value
    # Wine starts winedbg anyway, so name one that does not exist.
    for key in "HKLM\\Software\\Microsoft" "HKLM\\Software\\Wow6432Node\\Microsoft"; do
      "$wine" reg add "$key\\Windows NT\\CurrentVersion\\AeDebug" /v Debugger /d tarn-no-debugger /f >/dev/null 2>&1 || true
    done
    # Without a window manager on the virtual display, managed windows wait 2 s to be withdrawn.
    "$wine" reg add "HKCU\\Software\\Wine\\X11 Driver" /v Managed /d N /f >/dev/null 2>&1
    for app in frame_relay16_tests.exe; do
      "$wine" reg add "HKCU\\Software\\Wine\\AppDefaults\\$app" /v Version /d win31 /f >/dev/null 2>&1
    done
    touch "$WINEPREFIX/.tarn-ready2"
  fi
) 9>"$(dirname "$WINEPREFIX")/.wineprefix.lock"
exec "$wine" "$exe" "$@"
