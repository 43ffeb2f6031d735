#!/usr/bin/env bash
# Checks the .deb that `make package` built: it holds the binary, the
# configuration, the desktop entry and the icon; unpacked into an empty
# folder, its binary runs headless from there and finds its configuration;
# and the desktop entry is valid.
#   scripts/check_package.sh [BUILD_DIR]
set -eu
build=${1:-build}
deb=$(ls "$build"/kivra_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { echo "no .deb in $build: run make package first" >&2; exit 1; }

listing=$(dpkg-deb -c "$deb")
for file in ./usr/bin/kivra ./usr/share/kivra/config/kivra.json ./usr/share/applications/kivra.desktop \
            ./usr/share/icons/hicolor/256x256/apps/kivra.png; do
  grep -q " $file\$" <<<"$listing" || { echo "missing from the package: $file" >&2; exit 1; }
done
echo "contents: binary, config, desktop entry and icon present"
dpkg-deb -f "$deb" Depends

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root/unpacked"
mkdir "$root/elsewhere"
(cd "$root/elsewhere" &&
  "$root/unpacked/usr/bin/kivra" --headless --frames 60 --data-dir save --state-out state.json)
config=$(grep -o '"config_file": "[^"]*"' "$root/elsewhere/state.json" | cut -d'"' -f4)
case "$config" in
  "$root/unpacked/usr/bin/../share/kivra/config/kivra.json") echo "headless run: 60 frames, config from $config" ;;
  *) echo "the unpacked binary did not find its own config (found: '$config')" >&2; exit 1 ;;
esac

desktop-file-validate "$root/unpacked/usr/share/applications/kivra.desktop"
echo "desktop entry: valid"
