#!/usr/bin/env bash
# Two builds side by side, picture for picture: the keyboard delivery played
# headless by each (day seed 7 and night seed 10), with a shot on every
# screen and on frames through the run's start, and every shot compared
# byte for byte, the save folders left at the end too. OS=android plays it
# as on a phone.
#
#   bench/first_frames/compare_shots.sh OLD_BUILD_DIR NEW_BUILD_DIR
set -u
old=$(realpath "$1") new=$(realpath "$2")
played=$(realpath "$(dirname "$0")/../../tests/play/keyboard_delivery.txt")
work=$(mktemp -d "${TMPDIR:-/tmp}/kivra-shots-XXXXXX")
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
os=()
[ -n "${OS:-}" ] && os=(--os "$OS")
(cat "$played"; for f in 122 123 124 125 126 127 128 140 200 260 330 400; do echo "$f shot run_$f.png"; done) >"$work/script.txt"
status=0
for seed in 7 10; do
  for side in old new; do
    build=$old
    [ "$side" = new ] && build=$new
    mkdir -p "$work/$side-$seed/data"
    (cd "$work/$side-$seed" && "$build/kivra" --headless "${os[@]}" --seed "$seed" --clock 2026-12-22T10:00:00 \
      --data-dir data --cache-dir "$work/cache" --script "$work/script.txt" --frames 700 >/dev/null 2>&1)
  done
  shots=0 differ=0
  for f in "$work/old-$seed"/*.png; do
    shots=$((shots + 1))
    cmp -s "$f" "$work/new-$seed/$(basename "$f")" || { differ=$((differ + 1)); echo "differs: $(basename "$f")"; }
  done
  diff -r -q "$work/old-$seed/data" "$work/new-$seed/data" >/dev/null || { echo "the save folders differ"; status=1; }
  echo "seed $seed: $shots shots, $differ differ"
  [ "$differ" -eq 0 ] || status=1
done
exit $status
