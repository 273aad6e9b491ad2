#!/usr/bin/env bash
# fetch-sources.sh DIR PACKAGE...: unpacks Debian's source packages into DIR.
# A private deb-src list (only for this script's apt calls) keeps the
# machine's own apt configuration untouched.
set -euo pipefail
dir="$1"; shift
apt_dir="$dir/apt"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$dir"
: > "$apt_dir/sources.list.d/debian-src.sources"
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  sed 's/^Types:.*/Types: deb-src/' "$f" >> "$apt_dir/sources.list.d/debian-src.sources"
  echo >> "$apt_dir/sources.list.d/debian-src.sources"
done
if [ -f /etc/apt/sources.list ]; then
  grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' > "$apt_dir/sources.list.d/debian-src.list" || true
fi
apt_opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Debug::NoLocking=1")
if [ ! -f "$apt_dir/updated" ]; then
  apt-get "${apt_opts[@]}" update -q >/dev/null
  touch "$apt_dir/updated"
fi
cd "$dir"
for pkg in "$@"; do
  if ls -d "$dir/$pkg"-*/ >/dev/null 2>&1 || [ -f "$dir/.$pkg.done" ]; then continue; fi
  apt-get "${apt_opts[@]}" source -q "$pkg" >/dev/null
  touch "$dir/.$pkg.done"
done
