#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks what landed there (executable, pack, menu
# entry, icons at every size, metainfo, manual page), validates the menu entry and the metainfo,
# and launches the installed game headless from an unrelated folder to the level selection.
set -euo pipefail
build="$1"
id="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "$1"; exit 1; }
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/picture_match share/picture-match/aInfo share/applications/$id.desktop \
  share/metainfo/$id.metainfo.xml share/icons/hicolor/scalable/apps/$id.svg share/man/man6/picture_match.6 \
  share/picture-match/screenshots/start.png; do
  [ -e "$prefix/$file" ] || fail "the install holds no $file"
done
for size in 48 64 128 256 512; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ "$(identify -format %wx%h "$icon")" = "${size}x${size}" ] || fail "$icon is not ${size}x${size}"
done
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "the menu entry does not validate"
for lang in zh_CN zh_TW ja; do
  grep -q "^Name\[$lang\]=" "$prefix/share/applications/$id.desktop" || fail "no name in $lang"
  grep -q "^Comment\[$lang\]=" "$prefix/share/applications/$id.desktop" || fail "no comment in $lang"
done
# The pack holds the scrambled twins the game reads and, of the plain files, only those read by
# their plain names (the top folder's, the effect sounds, the host's two sheets).
pack="$prefix/share/picture-match"
for file in aInfo/DefaultLoad.xmlx default/Sounds/click.ogg default/Sounds/click.oggx opaque.txt \
  default/LevelScene/btn.plist default/LevelScene/btn.png; do
  [ -e "$pack/$file" ] || fail "the installed pack holds no $file"
done
for file in aInfo/DefaultLoad.xml default/StartScene/start.png default/Sounds/app/1.ogg; do
  [ -e "$pack/$file" ] && fail "the installed pack holds $file, which the game never reads"
done
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log"; fail "the metainfo does not validate"; }

# From an unrelated folder, without the source or build tree: the installed pack is found.
mkdir -p "$work/elsewhere"
cat >"$work/elsewhere/levels.script" <<'SCRIPT'
wait-scene StartScene max 3600
wait 30
tap 620 230
wait-scene LevelScene max 600
wait 30
screenshot levels.png
SCRIPT
(cd "$work/elsewhere" && "$prefix/bin/picture_match" --headless levels.script --out shots) >"$work/run.log" 2>&1 ||
  { cat "$work/run.log"; fail "the installed game did not reach the level selection"; }
[ -s "$work/elsewhere/shots/levels.png" ] || fail "no screenshot of the level selection"
grep -q "cannot read" "$work/run.log" && { cat "$work/run.log"; fail "the installed game misses files"; }
echo "install: ok"
