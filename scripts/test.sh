#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: first the release
# build, then the whole suite again under the address and UB sanitizers,
# then under the thread sanitizer, then each fuzz target for a while.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
scripts/setup.sh
jobs="$(nproc)"
werror=ON
scripts/build.sh build/release -DCMAKE_BUILD_TYPE=Release -DPOLICEDAY_WERROR=$werror
ctest --test-dir build/release --output-on-failure -j "$jobs"
# The web build: every scenario again with the runner compiled to
# WebAssembly (under node), then the page in headless chromium.
scripts/web/build.sh
scripts/web/scenarios.sh
(cd tests/web && npm ci --no-audit --no-fund --silent && node --test --test-concurrency=1)
# -O1 with line tables only: sanitizer reports keep their file and line,
# and the build stays affordable on a two-core machine.
scripts/build.sh build/sanitize -DCMAKE_BUILD_TYPE=None "-DCMAKE_CXX_FLAGS=-O1 -g1" -DPOLICEDAY_SANITIZE=ON \
  -DPOLICEDAY_WERROR=$werror -DPOLICEDAY_BENCH=OFF -DPOLICEDAY_WINDOW=OFF
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/sanitize --output-on-failure -j "$jobs"
# The thread sanitizer over every test but the ones that start the window
# as a process of its own (they watch frames, not threads), the sound device
# tests (the music's synthesiser runs OpenMP workers the sanitizer cannot see
# into) and the kill test (whole autopilot runs, too slow under it): the HTTP client,
# the test ad network, the icon loader and the log all run threads.
scripts/build.sh build/tsan -DCMAKE_BUILD_TYPE=None "-DCMAKE_CXX_FLAGS=-O1 -g1" -DPOLICEDAY_TSAN=ON \
  -DPOLICEDAY_WERROR=$werror -DPOLICEDAY_BENCH=OFF
TSAN_OPTIONS="halt_on_error=1 suppressions=$root/tests/tsan.supp" \
  ctest --test-dir build/tsan --output-on-failure -j "$jobs" -E "^(Screenshots|NoBlock|GlRender|Sound|SoundOnASilentDevice|AutopilotKill)\."
# Every reader of outside input (the more-apps download, settings,
# translations, the reminder schedule, scenarios, PNG icons) has a fuzz
# target; each runs for a bounded time, about a minute in all.
scripts/fuzz.sh "${FUZZ_SECONDS:-10}"
