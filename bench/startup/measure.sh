#!/usr/bin/env bash
# Start-up to the first presented frame in a window, next to a bare SDL
# program that opens the same 768 × 1366 window and presents one frame
# through the same renderer, alternating runs, for both renderers: the
# software window (kivra's default) and `--renderer gl`. Needs a display,
# or Xvfb: xvfb-run -a bench/startup/measure.sh (a screen as tall as
# -s "-screen 0 1280x1440x24" shows the window near its full size). Prints the median
# milliseconds of each, their ratio, the first start with no art cache
# (cold) and how long the process takes to end after its last frame.
#
#   bench/startup/measure.sh [BUILD_DIR] [RUNS]
set -eu
build=${1:-build}
runs=${2:-21}
data=$(mktemp -d "${TMPDIR:-/tmp}/kivra-startup-XXXXXX")
trap 'rm -rf "$data"' EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} MESA_SHADER_CACHE_DISABLE=true KIVRA_PRINT_FIRST_FRAME=1

# Microseconds from launch to the first presented frame, and from there to
# the end of the process, for one run of the command.
first_frame_us() {
  local start end finish
  start=$(date +%s%N)
  end=$("$@" | sed -n 's/^first frame //p')
  finish=$(date +%s%N)
  echo "$(( (end - start) / 1000 )) $(( (finish - end) / 1000 ))"
}
median() { sort -n | awk '{a[NR]=$1} END {printf "%.1f", a[int((NR+1)/2)] / 1000}'; }

# A first start after a new build: no art cache yet.
cache="$data/cache"
rm -rf "$cache"
cold=$(first_frame_us "$build/kivra" --frames 1 --data-dir "$data/save" --cache-dir "$cache" | cut -d' ' -f1)
echo "kivra, first start without an art cache: $(awk -v c="$cold" 'BEGIN {printf "%.1f", c / 1000}') ms"

for renderer in software gl; do
  bare=() game=() quit=()
  for _ in $(seq "$runs"); do
    bare+=("$(first_frame_us "$build/bare_window" "$renderer" | cut -d' ' -f1)")
    read -r first after < <(first_frame_us "$build/kivra" --frames 1 --renderer "$renderer" --data-dir "$data/save" \
      --cache-dir "$cache")
    game+=("$first")
    quit+=("$after")
  done
  b=$(printf '%s\n' "${bare[@]}" | median)
  g=$(printf '%s\n' "${game[@]}" | median)
  q=$(printf '%s\n' "${quit[@]}" | median)
  echo "$renderer: bare SDL window, first frame: ${b} ms (median of $runs)"
  echo "$renderer: kivra, first frame:           ${g} ms (median of $runs, art cache warm)"
  echo "$renderer: kivra, end after its last frame: ${q} ms"
  awk -v b="$b" -v g="$g" -v r="$renderer" 'BEGIN {printf "%s: ratio %.2f\n", r, g / b}'
done
