#!/usr/bin/env bash
# The processor time that lurnix itself takes, every thread of it, on each
# named screen at rest, on a virtual 1024 x 768 display with software OpenGL
# (no vertical sync there), read from /proc, with the main thread's share
# beside the whole process's; and the same for the floor, bench/floor_window
# (a full-screen picture drawn every frame in the same window).
#   bench/prompt_cpu.sh [build folder] [seconds] [runs] [screen ...]
# The screens are those of bench/menu_cpu_bench (all by default): menu,
# options, story, map, world1 .. world5, pause. Each run of a screen starts
# lurnix with a prepared player of its own and takes it there with
# bench/lurnix_road, as a player would. LURNIX names another program to
# measure with the build's data. With ORV_BENCH_SHOTS set to a folder, the
# whole screen is saved there as <screen>.png before each measurement.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
export LURNIX=${LURNIX:-$build/lurnix}
seconds=${2:-10}
runs=${3:-3}
shift $(($# < 3 ? $# : 3))
screens=${*:-menu options story map world1 world2 world3 world4 world5 pause}
export LIBGL_ALWAYS_SOFTWARE=1 SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ORV_BENCH_SHOTS=${ORV_BENCH_SHOTS:-}
xvfb-run -a -s "-screen 0 1024x768x24" bash -s "$build" "$seconds" "$runs" "$screens" <<'INNER'
build=$1
seconds=$2
runs=$3
screens=$4
ticks=$(getconf CLK_TCK)
# utime + stime of a /proc stat file (the name in field 2 may hold blanks).
cpu() { sed 's/.*) //' "$1" | awk '{ print $12 + $13 }'; }
# Measures the running process for the given seconds and prints one line.
measure() {
  local name=$1 pid=$2
  local process0 main0 process1 main1 threads load
  process0=$(cpu /proc/$pid/stat) main0=$(cpu /proc/$pid/task/$pid/stat) threads=$(ls /proc/$pid/task | wc -l)
  sleep "$seconds"
  process1=$(cpu /proc/$pid/stat) main1=$(cpu /proc/$pid/task/$pid/stat)
  load=$(cut -d' ' -f1 /proc/loadavg)
  awk -v n="$name" -v p=$((process1 - process0)) -v m=$((main1 - main0)) -v t="$ticks" -v s="$seconds" \
    -v th="$threads" -v l="$load" \
    'BEGIN { printf "%-8s whole process %.2f cores (%d threads), main thread %3.0f %% of one core; load %s\n", n, p / t / s, th, 100 * m / t / s, l }'
}
echo "$(nproc) cores; load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
for run in $(seq "$runs"); do
  "$build/bench/floor_window" 0 >/dev/null &
  pid=$!
  sleep 2
  measure floor $pid
  kill -TERM $pid
  wait $pid || true
  for screen in $screens; do
    home=$(mktemp -d)
    work=$(mktemp -d)
    ln -s "$build/media" "$work/media"
    "$build/bench/lurnix_road" prepare "$home" "$screen"
    (cd "$work" && XDG_DATA_HOME="$home" exec "$LURNIX" 2>/dev/null) &
    pid=$!
    if (cd "$build" && bench/lurnix_road drive "$screen"); then
      [ -z "${ORV_BENCH_SHOTS:-}" ] || import -window root "$ORV_BENCH_SHOTS/$screen.png"
      measure "$screen" $pid
    else
      echo "$screen: not reached"
    fi
    kill -TERM $pid
    wait $pid || true
    rm -rf "$home" "$work"
  done
done
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
INNER
