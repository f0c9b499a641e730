#!/usr/bin/env bash
# Uses a build tree's install as a client would, from outside the tree: installs it into a fresh
# prefix, builds tests/package through the CMake package and again through pkg-config, runs both
# under Wine with the installed DLL beside them, and checks the import libraries and the version.
# Usage: tools/package-test.sh BUILD_TREE TOOLCHAIN_FILE BITS   (run by ctest in each Windows tree)
set -euo pipefail
tree=$(cd "$1" && pwd) toolchain=$2 bits=$3
src=$(cd "$(dirname "$0")/.." && pwd)
if [ "$bits" = 64 ]; then arch=/x64 cc=x86_64-w64-mingw32-gcc-posix; else arch= cc=i686-w64-mingw32-gcc-posix; fi
work=$tree/package-test
rm -rf "$work"
prefix=$work/prefix
cmake --install "$tree" --prefix "$prefix" >/dev/null
fail() { echo "package test: $*" >&2; exit 1; }

echo "-- CMake package"
cmake -S "$src/tests/package" -B "$work/cmake" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/cmake" -- -s >/dev/null
"$src/tools/wine-run.sh" "$work/cmake/package_client.exe"

echo "-- pkg-config"
export PKG_CONFIG_LIBDIR=$prefix/lib$arch/pkgconfig PKG_CONFIG_PATH=
[ "$(pkg-config --modversion tarnlib)" = "$(sed -n 's/^#define TARNLIB_VERSION_STRING "\(.*\)"/\1/p' "$prefix/include/tarnlib.h")" ] ||
  fail "pkg-config's version is not the header's"
mkdir -p "$work/pkg-config"
# shellcheck disable=SC2046
"$cc" -std=c99 -Wall -Wextra -Werror "$src/tests/package/client.c" $(pkg-config --cflags --libs tarnlib) \
      -lversion -static-libgcc -o "$work/pkg-config/client.exe"
cp "$prefix/bin$arch/TARNLIB.DLL" "$work/pkg-config/"
"$src/tools/wine-run.sh" "$work/pkg-config/client.exe"

echo "-- import libraries and exports"
expected=$(sed -n 's/^ *\([A-Za-z0-9_]*\)@[0-9]*.*/\1/p' "$src/frame/tarnlib.def" | sort)
exports=$(objdump -p "$prefix/bin$arch/TARNLIB.DLL" | sed -n '/Ordinal\/Name Pointer/,/^$/s/^\t\[ *[0-9]*\] //p' | sort)
[ "$exports" = "$expected" ] || fail "the DLL exports $(echo $exports), the module definition names $(echo $expected)"
# Each member of TARNLIB.lib names one export of TARNLIB.DLL: the 32-bit ones import the plain name
# under the stdcall symbol (_Name@16, name type "undecorate"), the 64-bit ones the name itself.
if [ "$bits" = 64 ]; then nametype=name; else nametype=undecorate; fi
imported=$(llvm-readobj --coff-imports "$prefix/lib$arch/TARNLIB.lib" | awk -v bits="$bits" -v want="$nametype" '
  /^Name type:/ { type = $3 }
  /^Symbol: __imp_/ { s = $2; sub(/^__imp_/, "", s); if (bits == 32) sub(/^_/, "", s); sub(/@[0-9]+$/, "", s);
                      print (type == want ? s : s " (name type " type ")") }' | sort)
[ "$imported" = "$expected" ] || fail "TARNLIB.lib imports $(echo $imported), the DLL exports $(echo $expected)"
# libtarnlib.dll.a has the symbols the header's declarations link to (the 32-bit ones decorated);
# the pkg-config client above linked and ran through it, so they import the right names.
if [ "$bits" = 64 ]; then
  want=$(echo "$expected")
else
  want=$(sed -n 's/^ *\([A-Za-z0-9_]*@[0-9]*\).*/_\1/p' "$src/frame/tarnlib.def" | sort)
fi
symbols=$("${cc%-gcc-posix}-nm" "$prefix/lib$arch/libtarnlib.dll.a" | sed -n 's/^[0-9a-f]* T //p' | sort)
[ "$symbols" = "$want" ] || fail "libtarnlib.dll.a defines $(echo $symbols), the header links to $(echo $want)"
echo "package test: $bits-bit install, CMake package, pkg-config and import libraries agree"
