#!/usr/bin/env bash
# Runs the Wine tests of the 32-bit and the 64-bit build trees side by side, each with its own Wine
# prefix and its own Xvfb display (so the tests that move the focus never meet the other side's
# windows). The 32-bit side prints as it goes, the 64-bit side when it is done; fails when either does.
# Usage: tools/wine-tests.sh TREE32 TREE64 JOBS
set -uo pipefail
tree32=$1 tree64=$2 jobs=$3
here=$(cd "$(dirname "$0")" && pwd)
log64=$(mktemp)
run() {  # tree
  TARN_WINEPREFIX=$(cd "$1" && pwd)/wineprefix "$here/with-xvfb.sh" \
    ctest --test-dir "$1" -j "$jobs" --output-on-failure
}
run "$tree64" >"$log64" 2>&1 &
pid64=$!
echo "-- 32-bit ($tree32)"
run "$tree32"
rc32=$?
wait $pid64
rc64=$?
echo "-- 64-bit ($tree64)"
cat "$log64"
rm -f "$log64"
[ $rc32 -eq 0 ] && [ $rc64 -eq 0 ]
