#!/usr/bin/env bash
# Installs the game from a build folder into a temporary prefix, moves the prefix elsewhere (the game
# must find its files wherever it is installed), starts the installed program headless to the world
# map, and validates the installed launcher entry and AppStream metainfo.
# Usage: installed-game.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
id=org.scrollbound.Scrollbound

cmake --install "$build" --prefix "$work/first" --component game >"$work/install.txt" 2>&1 ||
  { cat "$work/install.txt"; fail "cmake --install into $work/first"; }
mv "$work/first" "$work/prefix"
prefix=$work/prefix

# Where a Debian desktop looks for each file; only the game's program is installed.
for f in bin/scrollbound share/scrollbound/configuration.json share/scrollbound/fonts/DejaVuSans.ttf \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/48x48/apps/$id.png \
         share/icons/hicolor/256x256/apps/$id.png; do
  [ -s "$prefix/$f" ] || fail "the install has no $f"
done
[ "$(ls "$prefix/bin")" = "scrollbound" ] || fail "bin/ holds more than the game: $(ls "$prefix/bin" | tr '\n' ' ')"
# Each PNG is the size its folder says (the width and height of a PNG's header).
for png in "$prefix"/share/icons/hicolor/*x*/apps/$id.png; do
  size=$(basename "$(dirname "$(dirname "$png")")")
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "${w}x${h}" = "$size" ] || fail "$png is ${w}x${h}"
done

# The installed program, started from elsewhere with nothing pointing at the assets, reaches the map.
unset SCROLLBOUND_ASSETS
data=$work/data
mkdir -p "$data"
echo '{"pp_accepted": 1}' >"$data/settings.json"
run() { # run NAME ARGS...: the installed game headless for 60 frames; its report in $work/NAME.json
  local name=$1; shift
  (cd "$work" && "$prefix/bin/scrollbound" --headless --frames 60 --data-dir "$data" \
     --report "$work/$name.json" "$@" >"$work/$name.txt" 2>&1)
}
run map --scene 1.GreenForest || { cat "$work/map.txt"; fail "the installed game did not run to the map"; }
grep -q '"scene": "1.GreenForest"' "$work/map.json" || { cat "$work/map.json"; fail "the installed game is not on the map"; }

# It reads the installed assets, not the ones beside the sources: a scene only the install has opens.
cp "$source/assets/scenes/dev/flat.tmj" "$prefix/share/scrollbound/scenes/dev/installed-only.tmj"
run installed --scene dev/installed-only || { cat "$work/installed.txt"; fail "the installed game did not read its installed assets"; }
grep -q '"scene": "dev/installed-only"' "$work/installed.json" || { cat "$work/installed.json"; fail "not in the installed-only scene"; }
# --assets and SCROLLBOUND_ASSETS still choose another folder (the sources' lacks that scene).
if run assets-option --scene dev/installed-only --assets "$source/assets" ||
   ! grep -q 'no scene named "dev/installed-only"' "$work/assets-option.txt"; then
  cat "$work/assets-option.txt"; fail "--assets did not override the installed assets"
fi
if SCROLLBOUND_ASSETS=$source/assets run assets-env --scene dev/installed-only ||
   ! grep -q 'no scene named "dev/installed-only"' "$work/assets-env.txt"; then
  cat "$work/assets-env.txt"; fail "SCROLLBOUND_ASSETS did not override the installed assets"
fi

# The metadata as desktops and software centres read it.
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
else
  echo "SKIPPED: desktop-file-validate is not installed (Debian package desktop-file-utils; scripts/setup installs it)"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --strict "$prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
else
  echo "SKIPPED: appstreamcli is not installed (Debian package appstream; scripts/setup installs it)"
fi
echo "the installed game reached the map from $prefix"
