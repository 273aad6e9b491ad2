#!/usr/bin/env bash
# web.sh [PORT]: installs what is missing, builds the browser version into
# build/web/dist and serves it on http://127.0.0.1:PORT/ (default 8080).
# web.sh --build-only builds without serving.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
scripts/setup.sh
start=$(date +%s)
scripts/web/build.sh
echo "web: build took $(( $(date +%s) - start )) s"
if [ "${1:-}" = "--build-only" ]; then exit 0; fi
exec node app/web/shell/serve.mjs build/web/dist "${1:-8080}"
