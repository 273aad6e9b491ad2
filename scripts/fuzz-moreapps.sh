#!/bin/sh
# Builds the more-apps descriptor fuzz target with clang's libFuzzer and
# AddressSanitizer, then runs it for a bounded time.
#
#   scripts/fuzz-moreapps.sh [SECONDS]        (default 60)
#
# Needs clang and libclang-rt (the fuzzer and sanitizer runtimes), plus the
# game's own build dependencies (libcurl, SQLite, nlohmann-json).
# FUZZ_BUILD_DIR overrides the build folder (default build/fuzz), CLANGXX the
# compiler, FUZZ_JOBS the number of parallel compiles.
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
SECONDS_TO_RUN=${1:-60}
OUT=${FUZZ_BUILD_DIR:-$ROOT/build/fuzz}
CLANGXX=${CLANGXX:-clang++}
JOBS=${FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}
# UndefinedBehaviorSanitizer stays out: clang 14 cannot emit coroutine
# frames built with both it and the fuzzer's coverage ("cannot represent a
# difference across sections"); the unit tests run under it instead.
FLAGS="-std=c++20 -g -O1 -fno-omit-frame-pointer -fsanitize=address"

command -v "$CLANGXX" >/dev/null || { echo "fuzz-moreapps: $CLANGXX not found (install clang)" >&2; exit 2; }

mkdir -p "$OUT/obj" "$OUT/corpus"
cd "$ROOT"

# The engine whole (the handler needs its objects, scenes, store and HTTP),
# the promotion and analytics code the handler reaches, and the target.
{
    find engine -name '*.cpp'
    ls game/promotion/*.cpp game/analytics/*.cpp
    echo game/ads/BundleIdList.cpp
    echo game/ads/AddIds.cpp
    echo tests/fuzz/MoreAppsDescriptorFuzz.cpp
} | sort > "$OUT/sources.txt"

echo "fuzz-moreapps: compiling $(wc -l < "$OUT/sources.txt") files with $CLANGXX ($JOBS at a time)"
# Each object is named after its path, so files of the same name never clash.
xargs -P "$JOBS" -I{} sh -c '
    obj="$2/obj/$(echo "$1" | tr / _).o"
    $3 $4 -fsanitize=fuzzer-no-link -I"$5" -c "$1" -o "$obj" || exit 255
' sh {} "$OUT" "$CLANGXX" "$FLAGS" "$ROOT" < "$OUT/sources.txt"

OBJECTS=$(sed "s|/|_|g; s|^|$OUT/obj/|; s|\$|.o|" "$OUT/sources.txt")
# shellcheck disable=SC2086
$CLANGXX $FLAGS -fsanitize=fuzzer $OBJECTS -lcurl -lsqlite3 -lpthread -ldl -o "$OUT/moreapps_fuzz"

echo "fuzz-moreapps: running for ${SECONDS_TO_RUN}s"
# New inputs go to the build's corpus; the checked-in seeds are read only.
"$OUT/moreapps_fuzz" -max_total_time="$SECONDS_TO_RUN" -timeout=20 -rss_limit_mb=2048 \
    -artifact_prefix="$OUT/" "$OUT/corpus" "$ROOT/tests/fuzz/corpus"
