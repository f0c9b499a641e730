#!/usr/bin/env bash
# make fuzz: each native core target under libFuzzer, then the controls under Wine, for about
# SECONDS in all (half for the cores, half for the controls). Inputs the native fuzzers keep go to
# the build tree's corpus; a finding is copied into the tree's seed corpus to become a regression.
set -euo pipefail
build=$1; seconds=${2:-600}
targets=(fuzz_spin_numbers fuzz_dial_geometry fuzz_container_settings fuzz_slider_layout fuzz_page_store)
per_target=$(( seconds / 2 / ${#targets[@]} )); [ "$per_target" -ge 5 ] || per_target=5
status=0
for t in "${targets[@]}"; do
  corpus=$build/fuzz/corpus/$t; mkdir -p "$corpus"
  cp -n tests/fuzz/native/corpus/$t/* "$corpus"/ 2>/dev/null || true
  echo "== $t for ${per_target} s"
  if ! (cd "$build/fuzz" && ./tests/fuzz/$t -max_total_time="$per_target" -print_final_stats=1 \
          -artifact_prefix="$build/fuzz/$t-" "corpus/$t" 2>&1 | grep -E 'stat::number_of_executed_units|property|ERROR|SUMMARY'); then
    :
  fi
  for found in "$build/fuzz/$t"-crash-* "$build/fuzz/$t"-leak-* "$build/fuzz/$t"-timeout-*; do
    [ -e "$found" ] || continue
    echo "finding: $found (copied into tests/fuzz/native/corpus/$t)"
    cp "$found" "tests/fuzz/native/corpus/$t/"
    status=1
  done
done
echo "== controls under Wine for $(( seconds / 2 )) s"
tools/with-xvfb.sh tools/wine-run.sh "$build/bin/fuzz_controls.exe" --seconds $(( seconds / 2 )) || status=1
exit $status
