#!/usr/bin/env bash
# The processor time that lurnix itself takes, every thread of it, while it
# shows the "Click to play" prompt on a virtual display with software OpenGL
# (no vertical sync there): read from /proc over a few seconds once loading
# is over, with the main thread's share beside the whole process's.
#   bench/prompt_cpu.sh [build folder] [seconds] [runs] [seconds to the prompt]
# LURNIX names another program to measure with the build's data.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
export LURNIX=${LURNIX:-$build/lurnix}
seconds=${2:-10}
runs=${3:-3}
wait=${4:-8}
export LIBGL_ALWAYS_SOFTWARE=1 SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
xvfb-run -a -s "-screen 0 1280x720x24" bash -s "$build" "$seconds" "$runs" "$wait" <<'INNER'
build=$1
seconds=$2
runs=$3
wait=$4
ticks=$(getconf CLK_TCK)
# utime + stime of a /proc stat file (the name in field 2 may hold blanks).
cpu() { sed 's/.*) //' "$1" | awk '{ print $12 + $13 }'; }
echo "$(nproc) cores; load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
for run in $(seq "$runs"); do
  home=$(mktemp -d)
  work=$(mktemp -d)
  ln -s "$build/media" "$work/media"
  (cd "$work" && XDG_DATA_HOME="$home" exec "$LURNIX" 2>/dev/null) &
  pid=$!
  sleep "$wait" # loading (and the logos, when the data has them), then the prompt
  process0=$(cpu /proc/$pid/stat) main0=$(cpu /proc/$pid/task/$pid/stat) threads=$(ls /proc/$pid/task | wc -l)
  sleep "$seconds"
  process1=$(cpu /proc/$pid/stat) main1=$(cpu /proc/$pid/task/$pid/stat)
  load=$(cut -d' ' -f1 /proc/loadavg)
  kill -TERM $pid
  wait $pid || true
  rm -rf "$home" "$work"
  awk -v p=$((process1 - process0)) -v m=$((main1 - main0)) -v t="$ticks" -v s="$seconds" -v n="$threads" -v l="$load" \
    'BEGIN { printf "run: whole process %.2f cores (%d threads), main thread %.0f %% of one core; load %s\n", p / t / s, n, 100 * m / t / s, l }'
done
INNER
