#!/usr/bin/env bash
# The release archive of a build tree, as a downloader gets it: made twice (the bytes must agree),
# unpacked into an empty folder, where it must hold exactly the files README.md lists; a client built
# from the unpacked tree through pkg-config then loads its DLL and creates every control under Wine.
# Usage: tools/dist-test.sh BUILD_TREE BITS   (run by ctest in each Windows tree)
set -euo pipefail
tree=$(cd "$1" && pwd) bits=$2
src=$(cd "$(dirname "$0")/.." && pwd)
if [ "$bits" = 64 ]; then arch=/x64 cc=x86_64-w64-mingw32-gcc-posix; else arch= cc=i686-w64-mingw32-gcc-posix; fi
work=$tree/dist-test
rm -rf "$work"
mkdir -p "$work/shots"
fail() { echo "dist test: $*" >&2; exit 1; }

"$src/tools/wine-run.sh" "$tree/bin/gallery.exe" --shots "$work/shots" >/dev/null
first=$("$src/tools/dist.sh" "$tree" "$work/shots" "$work/first")
second=$("$src/tools/dist.sh" "$tree" "$work/shots" "$work/second")
cmp -s "$first" "$second" || fail "two runs made different archives"

mkdir "$work/unpacked"
(cd "$work/unpacked" && python3 -m zipfile -e "$first" .)
top=$(basename "$first" .zip)
[ "$(ls "$work/unpacked")" = "$top" ] || fail "the archive's top folder is not $top"
# README.md lists the 32-bit archive; the 64-bit one has bin/x64/ and lib/x64/ for bin/ and lib/
# (the CMake package stays in lib/cmake/).
listed=$(sed -n '/^<!-- archive contents -->$/,/^```$/p' "$src/README.md" | sed '1,2d;$d')
[ -n "$listed" ] || fail "README.md has no archive contents list"
if [ "$bits" = 64 ]; then
  listed=$(echo "$listed" | sed -e 's|^bin/|bin/x64/|' -e '/^lib\/cmake\//!s|^lib/|lib/x64/|')
fi
shots=$(cd "$work/shots" && ls *.png | sed 's|^|gallery/|')
expected=$( (echo "$listed" | grep -v '^gallery/\*\.png$'; echo "$shots") | sort)
found=$(cd "$work/unpacked/$top" && find . -type f | sed 's|^\./||' | sort)
[ "$found" = "$expected" ] || { diff <(echo "$expected") <(echo "$found") >&2 || true; fail "the archive's files are not the listed ones"; }

unpacked=$work/unpacked/$top
mkdir "$work/client"
export PKG_CONFIG_LIBDIR=$unpacked/lib$arch/pkgconfig PKG_CONFIG_PATH=
# shellcheck disable=SC2046
"$cc" -std=c99 -Wall -Werror "$src/tests/package/client.c" $(pkg-config --cflags --libs tarnlib) -lversion \
      -static-libgcc -o "$work/client/client.exe"
cp "$unpacked/bin$arch/TARNLIB.DLL" "$work/client/"
"$src/tools/wine-run.sh" "$work/client/client.exe"
echo "dist test: $(basename "$first") is reproducible, holds the listed files, and its DLL serves a client"
