#!/usr/bin/env bash
# The process's CPU time per frame of a night run in a software window, and
# the frame rate it keeps. Needs a display, or Xvfb:
#   xvfb-run -a -s "-screen 0 1280x1440x24" bench/window/night_run_cpu.sh
# The run is a night delivery on a fixed board (seed 10, slot 0, a Tuesday);
# the developer key 4 drops a repair kit ahead of the sled every 30 frames so
# the run lasts. Each measurement plays the run twice, to frame 60 and to
# frame 60 + FRAMES, and takes the difference, so start-up and the first
# frames are left out. Prints the median of RUNS such pairs. With a ROOM
# (camp, menu) the same for that screen standing quiet, without the kits.
#
#   bench/window/night_run_cpu.sh [BUILD_DIR] [FRAMES] [RUNS] [ROOM]
set -eu
build=${1:-build}
frames=${2:-1500}
runs=${3:-3}
room=${4:-gameplay}
work=$(mktemp -d "${TMPDIR:-/tmp}/kivra-window-XXXXXX")
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} MESA_SHADER_CACHE_DISABLE=true
warm=60
total=$((warm + frames))
if [ "$room" = gameplay ]; then
  for ((f = 20; f < total; f += 30)); do echo "$f key 4"; done >"$work/kits.txt"
else
  : >"$work/kits.txt"
fi

# CPU milliseconds (user + system, all threads) and wall milliseconds of one
# windowed play of COUNT frames.
play() {
  local count=$1 data="$work/data-$1-$RANDOM" start end
  mkdir -p "$data"
  start=$(date +%s%N)
  /usr/bin/time -f "%U %S" -o "$work/time" "$build/kivra" --seed 10 --clock 2026-12-22T12:00:00 --room "$room" \
    --mission 0 --frames "$count" --script "$work/kits.txt" --data-dir "$data" --cache-dir "$work/cache" >/dev/null
  end=$(date +%s%N)
  awk -v wall="$(( (end - start) / 1000000 ))" '{printf "%.0f %d\n", ($1 + $2) * 1000, wall}' "$work/time"
  rm -rf "$data"
}

play 2 >/dev/null  # fills the art cache
per_frame=() fps=()
for _ in $(seq "$runs"); do
  read -r short_cpu short_wall < <(play "$warm")
  read -r long_cpu long_wall < <(play "$total")
  per_frame+=("$(awk -v a="$short_cpu" -v b="$long_cpu" -v n="$frames" 'BEGIN {printf "%.3f", (b - a) / n}')")
  fps+=("$(awk -v a="$short_wall" -v b="$long_wall" -v n="$frames" 'BEGIN {printf "%.1f", n * 1000 / (b - a)}')")
done
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
echo "$room in a software window: $(printf '%s\n' "${per_frame[@]}" | median) ms of CPU a frame over $frames frames (median of $runs; each: ${per_frame[*]})"
echo "frames a second: $(printf '%s\n' "${fps[@]}" | median) (each: ${fps[*]})"
