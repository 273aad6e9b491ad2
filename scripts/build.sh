#!/usr/bin/env bash
# build.sh DIR [cmake options...]: configures (every time, so options given
# later take effect; a few seconds when nothing changed) and builds with Ninja.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$1"; shift
cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
