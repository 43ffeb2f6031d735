#!/usr/bin/env bash
# What each frame of a scripted delivery costs, headless: the instructions of
# every frame under callgrind (one dump a frame) and each frame's wall time
# over several plays (--frame-times). The script plays the keyboard delivery;
# seed 7 gives a day run, seed 10 a night run. Prints the frames around the
# run's start (the frame the room starts and the two after it), the dearest
# frame of the run and the dearest wall time of each play. With
# FRAMES_OUT=FILE every frame's instruction count is kept there, a line
# each ("frame count"), to set two builds side by side. With CALLGRIND=0
# only the wall times (for builds played in turn, A B A B, on a busy machine).
#
#   bench/first_frames/frame_costs.sh [BUILD_DIR] [SEED] [PLAYS]
set -eu
build=$(realpath "${1:-build}")
seed=${2:-10}
plays=${3:-5}
played=$(realpath "$(dirname "$0")/../../tests/play/keyboard_delivery.txt")
work=$(mktemp -d "${TMPDIR:-/tmp}/kivra-frames-XXXXXX")
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# Without its shots and state dumps, which would count as frames' work.
script="$work/script.txt"
grep -v -e ' shot ' -e ' state ' "$played" >"$script"
game() {
  "$@" --headless --seed "$seed" --clock 2026-12-22T10:00:00 --data-dir "$work/data-$RANDOM" \
    --cache-dir "$work/cache" --script "$script" --frames 400 --state-out "$work/state.json" >/dev/null
}
game "$build/kivra"  # fills the art cache
# Instructions: dump N holds frame N (counted from 1).
if [ "${CALLGRIND:-1}" = 0 ]; then
  for ((p = 1; p <= plays; p++)); do game "$build/kivra" --frame-times "$work/times-$p"; done
  echo "wall ms of frames 125..127 (the room starts, the run's first two) and the dearest later frame, each play:"
  for ((p = 1; p <= plays; p++)); do
    awk 'NR >= 125 && NR <= 127 {printf " %.2f", $1} NR > 127 && $1 > m {m = $1} END {printf "  | max later %.2f\n", m}' "$work/times-$p"
  done
  uptime
  exit 0
fi
(cd "$work" && valgrind --tool=callgrind --dump-after='platform::Gfx::frame_done*' \
  --callgrind-out-file="$work/cg.out" "$build/kivra" --headless --seed "$seed" --clock 2026-12-22T10:00:00 \
  --data-dir "$work/data-cg" --cache-dir "$work/cache" --script "$script" --frames 400 >/dev/null 2>&1)
for f in "$work"/cg.out.*; do
  n=${f##*.}
  [ "$n" -gt 0 ] 2>/dev/null || continue
  printf '%s %s\n' "$n" "$(awk '/^summary:|^totals:/ {print $2; exit}' "$f")"
done | sort -n >"$work/instructions"
if [ -n "${FRAMES_OUT:-}" ]; then cp "$work/instructions" "$FRAMES_OUT"; fi
for ((p = 1; p <= plays; p++)); do
  game "$build/kivra" --frame-times "$work/times-$p"
done
# The room starts in the first frame past 15 M instructions after the
# delivery screen's hold (frame 120 on); the run's first frame follows.
start=$(awk '$1 >= 120 && $2 > 15000000 {print $1; exit}' "$work/instructions")
echo "seed $seed, the room starts at frame $start; millions of instructions:"
awk -v s="$start" '$1 >= s - 1 && $1 <= s + 2 {printf "  frame %d: %.1f\n", $1, $2 / 1e6}' "$work/instructions"
awk -v s="$start" '$1 > s + 2 && $1 < 400 && $2 > m {m = $2; at = $1} END {printf "  dearest later frame %d: %.1f\n", at, m / 1e6}' "$work/instructions"
echo "wall ms of frames $start..$((start + 2)) and the dearest later frame, each play:"
for ((p = 1; p <= plays; p++)); do
  awk -v s="$start" 'NR >= s && NR <= s + 2 {printf " %.2f", $1} NR > s + 2 && $1 > m {m = $1} END {printf "  | max later %.2f\n", m}' "$work/times-$p"
done
uptime
