#!/usr/bin/env bash
# The instructions a headless night run's frames cost (Runtime::frame and
# Gfx::frame_done), counted by callgrind
# (the same on a busy machine as on an idle one), and the mean time of its
# frames after the first 90, from --frame-times. The run is the window
# script's: a night delivery on a fixed board (seed 10, slot 0, a Tuesday),
# the developer key 4 dropping a repair kit ahead of the sled every 30
# frames. With ROOM (camp, menu) the same for that screen standing quiet.
#
#   bench/night_frame_instructions.sh [BUILD_DIR] [FRAMES] [ROOM]
set -eu
build=${1:-build}
frames=${2:-300}
room=${3:-gameplay}
work=$(mktemp -d "${TMPDIR:-/tmp}/kivra-instructions-XXXXXX")
trap 'rm -rf "$work"' EXIT
if [ "$room" = gameplay ]; then
  for ((f = 20; f < frames; f += 30)); do echo "$f key 4"; done >"$work/kits.txt"
else
  : >"$work/kits.txt"
fi
# One play first, which fills the art cache.
rm -rf "$work/data" && mkdir -p "$work/data"
"$build/kivra" --headless --seed 10 --clock 2026-12-22T12:00:00 --room "$room" --mission 0 --frames 2 \
  --data-dir "$work/data" --cache-dir "$work/cache" >/dev/null
rm -rf "$work/data" && mkdir -p "$work/data"
# The frame's drawing may be done as it ends (the view's calls kept and
# drawn once the frame is done), so that is counted as well.
valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" --toggle-collect='platform::Runtime::frame()' \
  --toggle-collect='platform::Gfx::frame_done()' --toggle-collect='platform::Gfx::present()' \
  "$build/kivra" --headless --seed 10 --clock 2026-12-22T12:00:00 --room "$room" --mission 0 --frames "$frames" \
  --script "$work/kits.txt" --data-dir "$work/data" --cache-dir "$work/cache" --frame-times "$work/times.txt" \
  >/dev/null 2>"$work/valgrind.txt"
instructions=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/valgrind.txt")
echo "$room: $instructions instructions in Runtime::frame and Gfx::frame_done over $frames frames ($((instructions / frames)) a frame)"
rm -rf "$work/data" && mkdir -p "$work/data"
"$build/kivra" --headless --seed 10 --clock 2026-12-22T12:00:00 --room "$room" --mission 0 --frames "$frames" \
  --script "$work/kits.txt" --data-dir "$work/data" --cache-dir "$work/cache" --frame-times "$work/times.txt" >/dev/null
awk 'NR > 90 {s += $1; n++} END {if (n) printf "mean frame after the first 90: %.3f ms (one run, wall clock)\n", s / n}' \
  "$work/times.txt"
