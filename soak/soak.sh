#!/usr/bin/env bash
# Random play under AddressSanitizer and UndefinedBehaviorSanitizer: taps on
# the controls each screen draws, drags, two-finger touches and keys across
# every room, on random dates and both systems, until FRAMES frames have run.
# Each run records its input as a script; a run that fails keeps its script,
# log and data folder and prints the line that replays it.
#
#   soak/soak.sh KIVRA FRAMES [JOBS] [FRAMES_PER_RUN]
set -u
kivra=$(realpath "$1")
total=$2
jobs=${3:-4}
per_run=${4:-20000}
here=$(cd "$(dirname "$0")" && pwd)
root=$(mktemp -d "${TMPDIR:-/tmp}/kivra-soak-XXXXXX")

export KIVRA="$kivra" ROOT="$root" PER_RUN="$per_run"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:exitcode=23"
export LSAN_OPTIONS="suppressions=$here/../tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:exitcode=24"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy

one_run() {
  local run=$1
  local seed=$(( run * 7919 + 17 ))
  local os=desktop; (( run % 2 )) && os=android
  # Dates over two years, so race days, weekdays and months all come round.
  local day=$(( (run * 37) % 730 ))
  local clock
  clock=$(date -u -d "2026-01-01 +${day} days +$(( run % 24 )) hours" +%Y-%m-%dT%H:%M:%S)
  # Four runs in a row share a folder, so later runs play on an older camp.
  local dir="$ROOT/data-$(( run / 4 ))"
  local script="$ROOT/run-$run.script" log="$ROOT/run-$run.log" state="$ROOT/run-$run.json"
  mkdir -p "$dir"
  "$KIVRA" --headless --data-dir "$dir" --seed "$seed" --clock "$clock" --os "$os" \
    --random-input "$seed" --record "$script" --frames "$PER_RUN" --state-out "$state" >"$log" 2>&1
  local status=$?
  local frames
  frames=$(grep -o '"frame": [0-9]*' "$state" 2>/dev/null | head -1 | grep -o '[0-9]*$')
  if [ $status -ne 0 ] || [ -z "$frames" ]; then
    echo "FAIL $run status $status: replay with $KIVRA --headless --seed $seed --clock $clock --os $os --script $script (log $log, data $dir)"
    echo "frames 0"
    return
  fi
  rm -f "$script" "$log" "$state"
  echo "frames $frames"
}
export -f one_run

# Batches of JOBS runs until the frames are reached: a run can end early
# (the game quits or restarts itself), and only frames that ran count.
runs=0 frames=0
touch "$root/results.txt"
while [ "$frames" -lt "$total" ]; do
  seq "$runs" $(( runs + jobs - 1 )) | xargs -P "$jobs" -I{} bash -c 'one_run {}' >> "$root/results.txt"
  runs=$(( runs + jobs ))
  frames=$(awk '$1 == "frames" { sum += $2 } END { print sum + 0 }' "$root/results.txt")
  if grep -q '^FAIL' "$root/results.txt"; then break; fi
done
failures=$(grep -c '^FAIL' "$root/results.txt")
grep '^FAIL' "$root/results.txt"
echo "soak: $frames frames in $runs runs, $failures failed"
if [ "$failures" -eq 0 ]; then rm -rf "$root"; else echo "soak: kept in $root"; exit 1; fi
