#!/bin/sh
# Instructions one drawn frame costs on the software rasteriser, counted by
# callgrind: the same build gives the same count however busy the machine is,
# where frame times here swing by a third. Everything runs on one thread
# (the rasteriser's work included, done at each hand-off and at glFinish),
# three frames are counted after the benchmark's warm-up, and it prints
# millions of instructions per frame: in all, within the renderer's own pass
# (our code, the driver's binning and the shading of the work handed over
# during it) and the rest (shading at glFinish). Takes a minute or two.
#
#   bench/frame_instructions.sh [build folder] [benchmark]
# The benchmark is one of render_bench's, "BM_RenderPlayerFrame/MainGame/" by default.
set -eu
build=${1:-build}
filter=${2:-BM_RenderPlayerFrame/MainGame/}
bench="$build/bench/render_bench"
[ -x "$bench" ] || { echo "frame_instructions: no benchmark at $bench (build it first)" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "frame_instructions: needs valgrind" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM HUP  # sh runs the EXIT trap only on a plain exit
frames=3
OUTRIDER_COUNTED_FRAMES=$frames LP_NUM_THREADS=0 SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null \
  valgrind --tool=callgrind --smc-check=all --collect-atstart=no --toggle-collect='*drawCountedFrames*' \
  --callgrind-out-file="$work/counts" "$bench" --benchmark_filter="$filter" >"$work/log" 2>&1 ||
  { cat "$work/log" >&2; exit 1; }
callgrind_annotate --inclusive=yes "$work/counts" 2>/dev/null | awk -v frames=$frames '
  /PROGRAM TOTALS/ { gsub(",", "", $1); total = $1 }
  /Renderer::onRender\(\)/ && !pass { gsub(",", "", $1); pass = $1 }
  END {
    if (!total) { print "frame_instructions: nothing was counted" > "/dev/stderr"; exit 1 }
    printf "per frame: %.1f M instructions; within the renderer pass %.1f M, shading at the end %.1f M\n",
           total / frames / 1e6, pass / frames / 1e6, (total - pass) / frames / 1e6
  }'
