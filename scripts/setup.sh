#!/usr/bin/env bash
# Installs every Debian 12 package the game, its tests and benchmarks need.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  libsqlite3-dev libcurl4-openssl-dev nlohmann-json3-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libepoxy-dev libglm-dev libpng-dev fonts-dejavu-core
  fonts-comfortaa fonts-open-sans fonts-material-design-icons-iconfont
  libfluidsynth-dev timgm6mb-soundfont
  libgl1-mesa-dri
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  xvfb xauth
  clang libclang-rt-14-dev
  # The browser build and its tests: the toolchain, apt-get source (dpkg-dev)
  # and SQLite's amalgamation script (tcl), node for the tests and chromium.
  emscripten dpkg-dev tcl nodejs chromium
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Debian's nodejs comes without npm; other builds of node bring their own.
command -v npm >/dev/null 2>&1 || missing+=(npm)
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
