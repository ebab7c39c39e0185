#!/usr/bin/env bash
# Runs render_bench and gl_reference_bench case by case, alternating, a few
# times each on one virtual display, and prints the best frames per second
# of both and the batch's share of the reference's rate. Software GL's timing
# wanders with the machine's load: alternating puts both under the same load,
# and the best run is the one least disturbed.
#   bench/compare_render.sh [build folder] [repetitions]
set -euo pipefail
build=${1:-build}
reps=${2:-8}
export LIBGL_ALWAYS_SOFTWARE=1 SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
xvfb-run -a -s "-screen 0 1280x720x24" bash -s "$build" "$reps" <<'INNER'
build=$1
reps=$2
fps() { grep -o 'fps=[0-9.]*' | head -1 | cut -d= -f2; }
best() { sort -g | tail -1; }
printf '%-22s %12s %12s %8s\n' case batch_fps reference_fps share
for quads in 1000 10000 50000; do
  for mixed in 0 1; do
    filter="quads:$quads/mixed:$mixed/"
    batch=() reference=()
    for _ in $(seq "$reps"); do
      reference+=("$("$build/bench/gl_reference_bench" --benchmark_filter="$filter" 2>/dev/null | fps)")
      batch+=("$("$build/bench/render_bench" --benchmark_filter="$filter" 2>/dev/null | fps)")
    done
    for value in "${batch[@]}" "${reference[@]}"; do
      [ -n "$value" ] || { echo "a run of case $filter gave no figure" >&2; exit 1; }
    done
    b=$(printf '%s\n' "${batch[@]}" | best)
    r=$(printf '%s\n' "${reference[@]}" | best)
    printf '%-22s %12.1f %12.1f %7.0f%%\n' "$quads $([ "$mixed" = 1 ] && echo mixed || echo atlas)" "$b" "$r" \
      "$(awk -v b="$b" -v r="$r" 'BEGIN { print 100 * b / r }')"
  done
done
INNER
