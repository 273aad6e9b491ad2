#!/usr/bin/env bash
# scenarios.sh: plays every tests/scenarios/*.scn with the headless runner
# compiled to WebAssembly (under node), as ctest plays them natively. Each
# file gets a fresh data folder; the last line counts the files.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
runner="$root/build/web/build/policeday-headless.js"
out="$root/build/web/scenarios"
rm -rf "$out" && mkdir -p "$out"
run_one() {
  local file="$1" out="$2" runner="$3" root="$4"
  local name; name="$(basename "$file" .scn)"
  if node "$runner" --data "$out/$name.data" --fresh-data --data-root "$root/data" "$file" >"$out/$name.txt" 2>&1; then
    echo "pass $name"
  else
    echo "FAIL $name ($(tail -1 "$out/$name.txt"))"
  fi
}
export -f run_one
ls "$root"/tests/scenarios/*.scn | xargs -P "$(nproc)" -I{} bash -c 'run_one "$@"' _ {} "$out" "$runner" "$root" \
  | sort | tee "$out/summary.txt"
passed=$(grep -c '^pass' "$out/summary.txt" || true)
failed=$(grep -c '^FAIL' "$out/summary.txt" || true)
echo "web scenarios: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
