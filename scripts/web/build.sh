#!/usr/bin/env bash
# build.sh: builds the browser version into build/web/dist and the headless
# runner for node into build/web/build. Libraries come from Debian's source
# packages (build-deps.sh); everything generated stays under build/web.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="${POLICEDAY_WEB_WORK:-$root/build/web}"  # another folder for a build from nothing
export NODE_PATH=/usr/share/nodejs  # emcc's optimiser needs Debian's acorn
"$root/scripts/web/build-deps.sh" "$work"
# Configured every time, so a new source file or option is picked up; a few
# seconds when nothing changed.
emcmake cmake -S "$root/app/web" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DPOLICEDAY_WEB_PREFIX="$work/prefix" >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; exit 1; }
cmake --build "$work/build" --parallel "$(nproc)"

dist="$work/dist"
shell="$root/app/web/shell"
mkdir -p "$dist"
cp "$work/build/policeday.js" "$work/build/policeday.wasm" "$work/build/policeday.data" "$dist/"
cp "$shell/index.html" "$shell/page.js" "$shell/manifest.webmanifest" "$dist/"
for size in 192 512; do
  [ -f "$dist/icon-$size.png" ] || node "$shell/make-icon.mjs" "$size" "$dist/icon-$size.png"
done
# The service worker's cache is named after the build, so an update replaces it.
version="$(cat "$dist"/policeday.* "$dist/index.html" "$dist/page.js" | sha256sum | cut -c1-16)"
sed "s/@VERSION@/policeday-$version/" "$shell/sw.js" > "$dist/sw.js"
echo "web: built $dist"
