#!/bin/bash
# The window's four figures under Xvfb at 3840x2160 (default window 1296 x 1944), each beside
# its bar:
#   start-up   exec to the return of the first present, as a ratio to SDL's own first frame
#   idle       CPU of the whole process at the main menu, left alone
#   drag       presents per second while a piece of level 1 is dragged
#   runner     kelvora-run with the script "100 quit": wall time over CPU time
# Run by hand: benchmarks/window.sh [BUILD_DIR] [BENCH_DIR]
# BENCH_DIR holds the measuring programs (launch.c, present_shim.c, xdrive.c, sdl_first_frame.c).
set -eu
build=$(realpath "${1:-build}")
bench=$(realpath "${2:-../shared/bench}")
pairs=${PAIRS:-9}
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT

gcc -O2 -shared -fPIC -o "$work/present_shim.so" "$bench/present_shim.c" -ldl
gcc -O2 -o "$work/launch" "$bench/launch.c"
gcc -O2 -o "$work/xdrive" "$bench/xdrive.c" -lX11 -l:libXtst.so.6
gcc -O2 -o "$work/sdl_first_frame" "$bench/sdl_first_frame.c" $(sdl2-config --cflags --libs)
gcc -O2 -o "$work/first_picture" "$(dirname "$0")/first_picture.c" $(sdl2-config --cflags --libs)
# The shim stamps presents with CLOCK_MONOTONIC; so must the drag's start and end.
printf '#include <stdio.h>\n#include <time.h>\nint main(void) { struct timespec t; clock_gettime(CLOCK_MONOTONIC, &t);\n printf("%%lld\\n", (long long)t.tv_sec * 1000000000LL + t.tv_nsec); return 0; }\n' >"$work/now.c"
gcc -O2 -o "$work/now" "$work/now.c"

Xvfb -displayfd 3 -screen 0 3840x2160x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"
export HOME="$work/home" XDG_DATA_HOME="$work/home/data"  # a fresh progress file
mkdir -p "$HOME"
xdrive() { "$work/xdrive" "$DISPLAY" "$@"; }
median() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
waitWindow() { for _ in $(seq 200); do xdrive find >/dev/null 2>&1 && return; sleep 0.05; done; }
cpuTicks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# The game's default window size on this screen.
"$build/kelvora" >/dev/null 2>&1 &
game=$!
waitWindow
read -r _ _ _ gameWidth gameHeight < <(xdrive find)
kill $game; wait $game 2>/dev/null || true

# Start-up, paired in one run: the floor, the game, and SDL alone showing one picture at the
# game's window size (what any SDL program pays there), in turn.
: >"$work/ratios"; : >"$work/sizedRatios"
for _ in $(seq "$pairs"); do
  for who in floor game sized; do
    rm -f "$work/first"
    case $who in
      floor) cmd=("$work/sdl_first_frame") ;;
      game) cmd=("$build/kelvora") ;;
      sized) cmd=("$work/first_picture" "$gameWidth" "$gameHeight") ;;
    esac
    KV_FIRST="$work/first" KV_EXIT_AT_FIRST=1 LD_PRELOAD="$work/present_shim.so" \
      "$work/launch" "${cmd[@]}" 2>/dev/null || true
    read -r _ ms _ kib <"$work/first"
    eval "${who}Ms=$ms ${who}Kib=$kib"
  done
  echo "$gameMs $floorMs" | awk '{printf "%.3f\n", $1 / $2}' >>"$work/ratios"
  echo "$sizedMs $floorMs" | awk '{printf "%.3f\n", $1 / $2}' >>"$work/sizedRatios"
  echo "  start-up: game $gameMs ms (peak $((gameKib / 1024)) MiB), SDL alone $floorMs ms, SDL's one picture at ${gameWidth}x$gameHeight $sizedMs ms"
done
printf 'start-up       %s x SDL alone (median of %d pairs)        bar: at most 1.2 x\n' \
  "$(median <"$work/ratios")" "$pairs"
printf '               (SDL alone, one picture at %sx%s: %s x)\n' "$gameWidth" "$gameHeight" "$(median <"$work/sizedRatios")"

# Idle at the main menu: the splash's 1000 ms, then 5 s left alone.
"$build/kelvora" >/dev/null 2>&1 &
game=$!
waitWindow
sleep 2
hz=$(getconf CLK_TCK)
before=$(cpuTicks $game); sleep 5; after=$(cpuTicks $game)
echo "$before $after $hz" | awk '{printf "idle menu      %.1f %% of one core                            bar: at most 5 %%\n", ($2 - $1) * 100 / $3 / 5}'
kill $game; wait $game 2>/dev/null || true

# Drag in level 1: Play, the level-1 button, the loading screen, then 180 moves 16 ms apart.
rm -f "$work/presents"
KV_PRESENTS="$work/presents" LD_PRELOAD="$work/present_shim.so" "$build/kelvora" >/dev/null 2>&1 &
game=$!
waitWindow
sleep 1.5; xdrive tap 90 400 1 0
sleep 1; xdrive tap 60 50 1 0
sleep 2.5
start=$("$work/now"); xdrive drag 160 434 300 300 180; end=$("$work/now")
kill $game; wait $game 2>/dev/null || true
awk -v s="$start" -v e="$end" '$1 >= s && $1 <= e {n++}
  END {printf "drag           %.1f presents a second (%d in %.2f s)             bar: at least 57\n", n / ((e - s) / 1e9), n, (e - s) / 1e9}' "$work/presents"

# The runner: wall over CPU, median of a few runs.
echo "100 quit" >"$work/quit.txt"
: >"$work/runner"
for _ in $(seq 9); do
  TIMEFORMAT='%R %U %S'
  { time "$build/kelvora-run" "$work/quit.txt" >/dev/null 2>&1; } 2>>"$work/runner"
done
awk '{printf "%.3f %.0f %.0f\n", $1 / ($2 + $3), $1 * 1000, ($2 + $3) * 1000}' "$work/runner" | sort -g >"$work/runner.sorted"
awk 'NR == 5 {printf "runner         %.2f x (%s ms wall, %s ms CPU; median of 9)          bar: at most 1.5 x\n", $1, $2, $3}' "$work/runner.sorted"
