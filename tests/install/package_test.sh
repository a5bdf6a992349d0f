#!/usr/bin/env bash
# scripts/package builds a package lintian passes (it fails on any lintian error); the package holds
# every file the install does (the executable under /usr/games) and depends on the libraries the
# executable links.
set -euo pipefail
source_dir="$1"
build="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "$1"; exit 1; }
deb=$("$source_dir/scripts/package" --build "$build" --out "$work/out" 2>"$work/package.log" | tail -n1) ||
  { cat "$work/package.log"; fail "scripts/package failed"; }
[ -f "$deb" ] || { cat "$work/package.log"; fail "no package was made"; }

DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >/dev/null
(cd "$work/stage" && find . -type f | sed 's|^\./|/|; s|^/usr/bin/|/usr/games/|; s|\.6$|.6.gz|' | sort) >"$work/installed"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./|/|' | sort >"$work/packaged"
missing=$(comm -23 "$work/installed" "$work/packaged")
[ -z "$missing" ] || fail "the package lacks installed files: $(echo "$missing" | head -n5)"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libopenal1 libvorbisfile3 libsqlite3-0 libcurl4 fonts-noto-cjk libgl1-mesa-dri; do
  [[ "$depends" == *"$lib"* ]] || fail "the package does not depend on $lib: $depends"
done
echo "package: ok ($(wc -l <"$work/packaged") files, $(du -h "$deb" | cut -f1))"
