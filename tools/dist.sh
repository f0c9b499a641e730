#!/usr/bin/env bash
# Makes the release archive of one build tree: its install tree plus README.md, LICENSE, CHANGELOG.md
# and the gallery's screenshots, as OUT/tarnlib-<version>-win32.zip (or -win64.zip), reproducible.
# Usage: tools/dist.sh BUILD_TREE SHOTS_DIR OUT_DIR
set -euo pipefail
tree=$(cd "$1" && pwd) shots=$(cd "$2" && pwd)
mkdir -p "$3"
out=$(cd "$3" && pwd)
src=$(cd "$(dirname "$0")/.." && pwd)
version=$(sed -n 's/^#define TARNLIB_VERSION_STRING "\(.*\)"/\1/p' "$src/include/tarnlib.h")
if [ -e "$tree/bin/TARNLIB.DLL" ] && objdump -f "$tree/bin/TARNLIB.DLL" | grep -q 'x86-64'; then
  flavour=win64
else
  flavour=win32
fi
name=tarnlib-$version-$flavour
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cmake --install "$tree" --prefix "$stage/$name" >/dev/null
cp "$src/README.md" "$src/LICENSE" "$src/CHANGELOG.md" "$stage/$name/"
mkdir -p "$stage/$name/gallery"
cp "$shots"/*.png "$stage/$name/gallery/"
rm -f "$out/$name.zip"
python3 "$src/tools/zip_tree.py" "$stage/$name" "$out/$name.zip"
echo "$out/$name.zip"
