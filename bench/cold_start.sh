#!/bin/sh
# Launch to the first drawn frame: the game is started windowed on the first
# scene, draws and shows one frame, and leaves. Two figures: the game's own
# "firstFrameShown" event (wall time from the start of the session to the
# first frame shown), and the whole run from exec to exit (an upper bound:
# loading the program and taking the game down are in it). "cold" runs start
# with an empty data folder each time, "warm" ones with the caches (sounds,
# navigation) of earlier runs in place.
#
#   bench/cold_start.sh [build folder] [runs] [scene]
# Without a display it draws with SDL's offscreen driver; prints the medians.
set -eu
build=${1:-build}
runs=${2:-9}
scene=${3:-}
here=$(cd "$(dirname "$0")/.." && pwd)
game="$build/outrider"
[ -x "$game" ] || { echo "cold_start: no game at $game (build it first)" >&2; exit 2; }
[ -n "${DISPLAY:-}" ] || export SDL_VIDEODRIVER=offscreen
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM HUP  # sh runs the EXIT trap only on a plain exit

once() {  # data folder, figures file; appends "first-frame-ms whole-run-ms"
  start=$(date +%s%N)
  set -- "$1" "$2" --assets "$here/assets" --data-dir "$1" --seconds 0.001 --log-events "$work/events"
  [ -z "$scene" ] || set -- "$@" --scene "$scene"
  a=$1; b=$2; shift 2
  "$game" "$@" >/dev/null 2>"$work/stderr" ||
    { echo "cold_start: the game failed:" >&2; cat "$work/stderr" >&2; exit 1; }
  whole=$(( ($(date +%s%N) - start) / 1000000 ))
  first=$(sed -n 's/.*"firstFrameShown".*"sinceLaunch":\([0-9.e-]*\).*/\1/p' "$work/events")
  [ -n "$first" ] || { echo "cold_start: no firstFrameShown event" >&2; exit 1; }
  echo "$(awk "BEGIN {printf \"%d\", $first * 1000}") $whole" >>"$b"
}
median() { cut -d' ' -f"$1" | sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

i=0; : >"$work/cold"; : >"$work/warm"
while [ $i -lt "$runs" ]; do
  rm -rf "$work/data"
  once "$work/data" "$work/cold"
  i=$((i + 1))
done
# Long enough for the sound worker to make and keep every clip.
"$game" --assets "$here/assets" --data-dir "$work/data" --seconds 4 >/dev/null 2>&1
i=0
while [ $i -lt "$runs" ]; do
  once "$work/data" "$work/warm"
  i=$((i + 1))
done
for kind in cold warm; do
  echo "$kind: first frame shown $(median 1 <"$work/$kind") ms, whole run $(median 2 <"$work/$kind") ms (medians of $runs)"
done
