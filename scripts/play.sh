#!/usr/bin/env bash
# Installs what is missing, builds, and plays: the window where there is a
# display, otherwise the headless autopilot.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
scripts/setup.sh
scripts/build.sh build/release -DCMAKE_BUILD_TYPE=Release
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x build/release/app/game/policeday ]; then
  exec bin/policeday "$@"
fi
exec bin/policeday-headless --autoplay "$@"
