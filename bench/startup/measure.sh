#!/usr/bin/env bash
# Start-up to the first presented frame in a window, next to a bare SDL
# program that opens the same window and presents one frame, alternating
# runs. Needs a display (or Xvfb: xvfb-run -a bench/startup/measure.sh).
# Prints the median milliseconds of each and their ratio.
set -eu
build=${1:-build}
runs=${2:-25}
data=$(mktemp -d ${TMPDIR_FOR_DATA:-/tmp}/kivra-startup-XXXXXX)
trap 'rm -rf "$data"' EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} MESA_SHADER_CACHE_DISABLE=true KIVRA_PRINT_FIRST_FRAME=1

first_frame_ms() {
  local start end
  start=$(date +%s%N)
  end=$("$@" | sed -n 's/^first frame //p')
  echo $(( (end - start) / 1000 ))
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)] / 1000}'; }

bare=() game=()
for _ in $(seq "$runs"); do
  bare+=("$(first_frame_ms "$build/bare_window")")
  game+=("$(first_frame_ms "$build/kivra" --frames 1 --data-dir "$data")")
done
b=$(printf '%s\n' "${bare[@]}" | median)
g=$(printf '%s\n' "${game[@]}" | median)
echo "bare SDL window, first frame: ${b} ms (median of $runs)"
echo "kivra, first frame:           ${g} ms (median of $runs)"
awk -v b="$b" -v g="$g" 'BEGIN {printf "ratio: %.2f\n", g / b}'
