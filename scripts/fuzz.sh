#!/usr/bin/env bash
# Builds the fuzz targets with clang in their own folder and runs each for a
# bounded time (libFuzzer with AddressSanitizer).
#
#   scripts/fuzz.sh [SECONDS_EACH] [TARGET...]     (default 10 s, every target)
#
# FUZZ_BUILD_DIR overrides the build folder (default build/fuzz). New inputs
# go to that folder's corpus; the checked-in seeds are only read.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-10}"
shift || true
out="${FUZZ_BUILD_DIR:-$root/build/fuzz}"
command -v clang++ >/dev/null || { echo "fuzz: clang++ not found (scripts/setup.sh installs it)" >&2; exit 2; }

# Each target with the seeds it starts from.
declare -A seeds=(
  [fuzz_moreapps]="$root/tests/fuzz/corpus"
  [fuzz_settings]="$root/data"
  [fuzz_translations]="$root/data/i18n"
  [fuzz_reminders]="$root/tests/fuzz/seeds/reminders"
  [fuzz_scenario]="$root/tests/scenarios"
  [fuzz_png]="$root/data/moreapps"
)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_moreapps fuzz_settings fuzz_translations fuzz_reminders fuzz_scenario fuzz_png)

"$root/scripts/build.sh" "$out" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=None "-DCMAKE_CXX_FLAGS=-O1 -g" \
  -DPOLICEDAY_FUZZ=ON -DPOLICEDAY_WINDOW=OFF -DPOLICEDAY_BENCH=OFF

for target in "${targets[@]}"; do
  corpus="$out/corpus/$target"
  mkdir -p "$corpus"
  echo "fuzz: $target for ${seconds}s"
  status=0
  "$out/tests/fuzz/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$out/$target-" "$corpus" "${seeds[$target]}" >"$out/$target.log" 2>&1 || status=$?
  grep -E "^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::peak_rss_mb)" "$out/$target.log" || true
  if [ "$status" -ne 0 ]; then
    # The failing input is kept beside the log, named in it.
    grep -E "==[0-9]+==ERROR|SUMMARY|Test unit written" "$out/$target.log" >&2 || tail -20 "$out/$target.log" >&2
    echo "fuzz: $target failed (status $status); see $out/$target.log" >&2
    exit 1
  fi
done
