#!/bin/bash
# The progress file under a save cut short, two savers at once and a saver of another user, and
# how the runner ends on a bad shot, a bad script and a signal: one line per check, PASS or FAIL
# with its figure, then how many of the 14 hold. The exit status is 0 only when all of them do.
# A last line, not counted, says whether shell/ and engine/ keep clear of levels/.
# Run by hand, as root (some checks play as uid 65534): benchmarks/save_checks.sh [BUILD_DIR] [BENCH_DIR]
# BENCH_DIR holds save_steps.c, the shim that counts a save's steps and can kill it after any one.
set -u
export LC_ALL=C
nobody=65534
if [ "$(id -u)" != 0 ]; then
  echo "save_checks.sh: run as root: some checks play as uid $nobody" >&2
  exit 2
fi
build=$(realpath "${1:-build}")
bench=$(realpath "${2:-../shared/bench}")
source=$(realpath "$(dirname "$0")/..")
runner=$build/kelvora-run
wins=$source/tests/playability/scripts  # level05.txt wins level 5, level09.txt level 9

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
chmod 0755 "$work"  # uid 65534 reaches its folders through this one
gcc -O2 -shared -fPIC -o "$work/save_steps.so" "$bench/save_steps.c" -ldl || exit 2

# ---- helpers

# A win of level 5 (saves 6) or level 9 (saves 10) into DIR, the runner's stdout and stderr
# to RUN.out and RUN.err; the status is the runner's. Variables set before it reach the runner.
win() {  # LEVEL DIR RUN [as-nobody]
  local level=$1 dir=$2 run=$3 who=()
  [ "${4:-}" = as-nobody ] && who=(setpriv "--reuid=$nobody" "--regid=$nobody" --clear-groups)
  # The braces take the shell's own "Killed" line for a run the shim ends.
  { "${who[@]}" "$runner" --data-dir "$dir" --seed 2 --start "Game$level" --level "$level" \
      "$wins/$(printf 'level%02d.txt' "$level")" >"$run.out" 2>"$run.err"; } 2>/dev/null
}
saved() { grep -q "^CURRENT_LEVEL after saving: $2\$" "$1.out"; }  # RUN NUMBER

# A folder the saver may write in: Level.data holding TEXT, all root's.
besideFolder() {  # DIR TEXT
  mkdir -m 0755 "$1" && printf %s "$2" >"$1/Level.data"
}
# A folder that takes no new file from uid 65534, with a Level.data holding TEXT that it may
# write: the save has to go into the file itself.
inPlaceFolder() {  # DIR TEXT
  mkdir -m 0755 "$1" && printf %s "$2" >"$1/Level.data" &&
    chown $nobody:$nobody "$1/Level.data" && chmod 0644 "$1/Level.data"
}
folder() {  # beside|in-place DIR TEXT
  case $1 in beside) besideFolder "$2" "$3" ;; in-place) inPlaceFolder "$2" "$3" ;; esac
}

trimmed() {
  local text=$1
  text=${text#"${text%%[![:space:]]*}"}
  printf %s "${text%"${text##*[![:space:]]}"}"
}

# Whether FILE holds one of NUMBERS: digits only, leading zeros and blanks around them aside;
# or OLD, the text it held before the save, as it was.
holds() {  # FILE OLD NUMBER...
  local file=$1 old=$2 text n
  shift 2
  [ -f "$file" ] || return 1
  [ "$(tr -d '\0' <"$file" | wc -c)" = "$(wc -c <"$file")" ] || return 1  # a NUL is no blank
  text=$(cat "$file"; echo .)
  text=${text%.}
  [ "$text" = "$old" ] && return 0
  text=$(trimmed "$text")
  [[ $text =~ ^[0-9]{1,18}$ ]] || return 1
  for n in "$@"; do [ $((10#$text)) -eq "$n" ] && return 0; done
  return 1
}

# The file's bytes as cat -A shows them, "^@" a NUL and "$" a line's end, for a figure.
shown() {
  if [ -f "$1" ]; then printf '"%s"' "$(cat -A "$1" | tr -d '\n')"; else echo "no file"; fi
}

gone() {  # PID: ended, waited for or not
  [ ! -e "/proc/$1" ] || [ "$(cut -d' ' -f3 "/proc/$1/stat" 2>/dev/null)" = Z ]
}
waitGone() {  # PID SECONDS: whether it ended within them
  local i
  for i in $(seq $(($2 * 20))); do gone "$1" && return 0; sleep 0.05; done
  return 1
}
firstLine() {  # FILE SECONDS: whether FILE has a line within them
  local i
  for i in $(seq $(($2 * 20))); do [ -s "$1" ] && return 0; sleep 0.05; done
  return 1
}
msNow() { echo $(($(date +%s%N) / 1000000)); }
sleepMs() { sleep "$(($1 / 1000)).$(printf %03d $(($1 % 1000)))"; }
median() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
leftIn() { compgen -G "$1/kelvora-run-*" | wc -l; }  # TMPDIR: its runner folders

# ---- the checks: each runs in a fresh folder $here, sets $figure and returns 0 when it holds

# 1-6: a win of level 5 (saves 6) over OLD, killed after each step of its save in turn.
killedSaves() {  # beside|in-place OLD
  local mode=$1 old=$2 oldValue steps k data call as=""
  oldValue=$(trimmed "$old")
  oldValue=$((10#${oldValue#+}))
  [ "$mode" = in-place ] && as="as-nobody"
  data=$here/counted
  folder "$mode" "$data" "$old"
  : >"$here/steps"
  chown $nobody "$here/steps"
  SAVE_STEPS_LOG=$here/steps LD_PRELOAD=$work/save_steps.so win 5 "$data" "$data" $as
  steps=$(wc -l <"$here/steps")
  if ! saved "$data" 6 || ! holds "$data/Level.data" "" 6; then
    figure="nothing measured: the whole save left $(shown "$data/Level.data")"
    return 1
  fi
  if [ "$steps" -eq 0 ]; then figure="nothing measured: the shim saw no step of the save"; return 1; fi
  for k in $(seq "$steps"); do
    data=$here/killed$k
    folder "$mode" "$data" "$old"
    SAVE_STEPS_KILL=$k LD_PRELOAD=$work/save_steps.so win 5 "$data" "$data" $as
    if ! holds "$data/Level.data" "$old" "$oldValue" 6; then
      call=$(sed -n "${k}s/^[0-9]* //p" "$here/steps")
      figure="killed after step $k of $steps ($call): the file holds $(shown "$data/Level.data")"
      return 1
    fi
  done
  figure="$steps steps; killed after each, the file held $oldValue or 6"
}

# 7: three saves killed after their second step, then a whole one.
nothingLeftBeside() {
  local data=$here/data k name left=()
  besideFolder "$data" 5
  for k in 1 2 3; do
    SAVE_STEPS_KILL=2 LD_PRELOAD=$work/save_steps.so win 5 "$data" "$here/killed$k"
    if [ $? -ne 137 ]; then figure="nothing measured: save $k was not killed at its second step"; return 1; fi
  done
  win 5 "$data" "$here/whole"
  if ! saved "$here/whole" 6; then figure="nothing measured: the whole save did not save 6"; return 1; fi
  for name in "$data"/* "$data"/.*; do
    case ${name##*/} in Level.data | . | .. | "*" | ".*") ;; *) left+=("${name##*/}") ;; esac
  done
  if [ ${#left[@]} -ne 0 ]; then
    figure="left beside Level.data: ${#left[@]}, e.g. ${left[0]}"
    return 1
  fi
  figure="the folder holds Level.data alone"
}

# The median time from a start to the first step of its save, in place, in ms.
msToSave() {  # LEVEL
  local i start
  for i in 1 2 3; do
    inPlaceFolder "$here/time$1-$i" 10
    start=$(msNow)
    SAVE_STEPS_KILL=1 LD_PRELOAD=$work/save_steps.so win "$1" "$here/time$1-$i" "$here/time$1-$i" as-nobody
    echo $(($(msNow) - start))
  done | median
}

# 8: a win of level 9 (saves 10) and one of level 5 (saves 6) into one file in place, the
# start of level 9's save from 35 ms before level 5's to 35 ms after, each step stretched to 20 ms.
twoSavers() {
  local i data late offset delay9 delay5 p9 p5 rc9 rc5 tens=0 sixes=0
  late=$(($(msToSave 9) - $(msToSave 5)))  # how much later level 9 saves, started together
  for i in $(seq 0 7); do
    data=$here/pair$i
    inPlaceFolder "$data" 10
    offset=$((i * 10 - 35))
    delay9=$((offset - late)) delay5=0
    if [ $delay9 -lt 0 ]; then delay5=$((-delay9)) delay9=0; fi
    (sleepMs $delay9; SAVE_STEPS_US=20000 LD_PRELOAD=$work/save_steps.so win 9 "$data" "$data-9" as-nobody) &
    p9=$!
    (sleepMs $delay5; SAVE_STEPS_US=20000 LD_PRELOAD=$work/save_steps.so win 5 "$data" "$data-5" as-nobody) &
    p5=$!
    wait $p9; rc9=$?
    wait $p5; rc5=$?
    if [ $rc9 -ne 0 ] || ! saved "$data-9" 10 || [ $rc5 -ne 0 ] || ! saved "$data-5" 6; then
      figure="nothing measured: at offset $offset ms a win did not save (exits $rc9, $rc5)"
      return 1
    fi
    if ! holds "$data/Level.data" "" 10 6; then
      figure="offset $offset ms: the file holds $(shown "$data/Level.data")"
      return 1
    fi
    if holds "$data/Level.data" "" 10; then tens=$((tens + 1)); else sixes=$((sixes + 1)); fi
  done
  figure="8 offsets: $tens left 10, $sixes left 6"
}

# 9: root wins level 5 into uid 65534's folder and file.
rootKeepsOwner() {
  local data=$here/data owner
  mkdir -m 0755 "$data" && chown $nobody:$nobody "$data"
  printf 5 >"$data/Level.data"; chown $nobody:$nobody "$data/Level.data"; chmod 0644 "$data/Level.data"
  win 5 "$data" "$here/run"
  owner=$(stat -c %u "$data/Level.data" 2>/dev/null)
  if [ "$owner" != $nobody ] || ! holds "$data/Level.data" "" 6; then
    figure="Level.data owned by uid ${owner:-none}, holding $(shown "$data/Level.data")"
    return 1
  fi
  figure="Level.data owned by uid $owner, holding 6"
}

# 10: "12" and 41 blanks, read on the main menu.
paddedTwelve() {
  local data=$here/data level
  mkdir "$data"
  printf '12%20s\n%19s\n' "" "" >"$data/Level.data"  # 43 bytes
  echo "2000 quit" >"$here/menu.txt"
  "$runner" --data-dir "$data" --seed 2 "$here/menu.txt" >"$here/out" 2>"$here/err"
  level=$(sed -n 's/^CURRENT_LEVEL on Menu Screen: //p' "$here/out" | head -1)
  figure="$(wc -c <"$data/Level.data") bytes read as level ${level:-none}"
  [ "$level" = 12 ]
}

# 11: a shot that cannot be written.
shotToFull() {
  local rc
  echo "50 shot /dev/full" >"$here/shot.txt"
  "$runner" --data-dir "$here" "$here/shot.txt" >/dev/null 2>"$here/err"
  rc=$?
  figure="exit $rc"
  [ $rc -ne 0 ]
}

# 12: a folder and an endless file as the script. The memory cap keeps a runner that reads
# /dev/zero for ever from taking the machine's memory; the runner needs a small part of it.
badScripts() {
  local dot zero
  (cd "$here" && ulimit -v 2097152 && timeout 20 "$runner" --data-dir "$here" . >/dev/null 2>&1); dot=$?
  (cd "$here" && ulimit -v 2097152 && timeout 20 "$runner" --data-dir "$here" /dev/zero >/dev/null 2>&1); zero=$?
  figure="exit $dot for '.', $zero for /dev/zero"
  [ $zero -eq 124 ] && figure+=" (still reading after 20 s)"
  [ $dot -eq 2 ] && [ $zero -eq 2 ]
}

# Whether a runner started without --data-dir and stopped by SIGNAL once it has begun leaves
# its folder in TMP; the figure says what went wrong. A level's physics keeps the runner busy:
# its 24 h take seconds.
leavesNothingAfter() {  # SIGNAL TMP
  local signal=$1 tmp=$2 pid
  mkdir "$tmp"
  echo "86400000 quit" >"$here/long.txt"
  # A background job starts with SIGQUIT ignored; the runner is to meet it as from a terminal.
  (cd "$here" && ulimit -c 0 && TMPDIR=$tmp exec env --default-signal=HUP,QUIT,PIPE \
    "$runner" --start Game1 --level 1 "$here/long.txt" >"$tmp.out" 2>/dev/null) &
  pid=$!
  if ! firstLine "$tmp.out" 10 || gone $pid || [ "$(leftIn "$tmp")" -eq 0 ]; then
    kill -s KILL $pid 2>/dev/null
    wait $pid
    figure="SIG$signal not measured"
    return 1
  fi
  kill -s "$signal" $pid
  if ! waitGone $pid 10; then
    kill -s KILL $pid
    figure="SIG$signal: still running after 10 s"
  fi
  wait $pid
  if [ "$(leftIn "$tmp")" -ne 0 ]; then
    figure="SIG$signal: $(leftIn "$tmp") left"
    return 1
  fi
}

# The same for a run piped into head -1. The run must print again once head has gone, or the
# pipe is never found closed: 12 h into level 1 it goes to the menu.
leavesNothingPiped() {  # TMP
  local tmp=$1 rc
  mkdir "$tmp"
  printf '43200000 press pause\n43200600 press menu\n43202000 quit\n' >"$here/late.txt"
  (cd "$here" && TMPDIR=$tmp "$runner" --start Game1 --level 1 "$here/late.txt" >"$tmp.out" 2>&1)
  if [ $? -ne 0 ] || ! grep -q "on Menu Screen" "$tmp.out" || [ "$(leftIn "$tmp")" -ne 0 ]; then
    figure="closed pipe not measured"
    return 1
  fi
  (cd "$here" && TMPDIR=$tmp timeout 60 env --default-signal=PIPE \
    "$runner" --start Game1 --level 1 "$here/late.txt" 2>/dev/null | head -1 >/dev/null
    exit "${PIPESTATUS[0]}")
  rc=$?
  if [ "$(leftIn "$tmp")" -ne 0 ]; then
    figure="closed pipe (exit $rc): $(leftIn "$tmp") left"
    return 1
  fi
}

# 13: the runner's own temporary folder after SIGHUP, after SIGQUIT and after a closed pipe.
noFolderLeft() {
  local failed=()
  # The shell's own line for a job ended by a signal is no figure.
  leavesNothingAfter HUP "$here/hup" 2>/dev/null || failed+=("$figure")
  leavesNothingAfter QUIT "$here/quit" 2>/dev/null || failed+=("$figure")
  leavesNothingPiped "$here/pipe" || failed+=("$figure")
  if [ ${#failed[@]} -eq 0 ]; then figure="none left after SIGHUP, SIGQUIT or a closed pipe"; return 0; fi
  figure=$(printf '%s; ' "${failed[@]}")
  figure=${figure%; }
  return 1
}

# 14: explode.wav replaced by text, in a copy of the assets beside a copy of the runner (it
# takes its assets from beside itself); a level loads the sound.
brokenSound() {
  local line
  mkdir "$here/data"
  cp "$runner" "$here/" && cp -r "$build/assets" "$here/assets"
  echo "not a sound" >"$here/assets/explode.wav"
  echo "500 quit" >"$here/short.txt"
  "$here/kelvora-run" --data-dir "$here/data" --start Game1 --level 1 "$here/short.txt" >/dev/null 2>"$here/err"
  line=$(grep -m1 'explode\.wav' "$here/err")
  if [ -z "$line" ]; then figure="stderr names no explode.wav ($(wc -l <"$here/err") lines)"; return 1; fi
  figure="stderr: $line"
}

# Not counted: shell/ and engine/ stay clear of levels/ but for the scene table, which lists them.
levelsIncludes() {
  grep -rlE '#[[:space:]]*include[[:space:]]*["<]levels/' "$source/shell" "$source/engine" |
    grep -vx "$source/shell/scene_table.cpp" | sed "s|^$source/||"
}

# ---- the run

number=0
held=0
check() {  # WHAT FUNCTION ARGS...
  local what=$1 verdict
  shift
  here=$(mktemp -d -p "$work")
  chmod 0755 "$here"
  figure=""
  if "$@"; then verdict=PASS; held=$((held + 1)); else verdict=FAIL; fi
  number=$((number + 1))
  printf '%s %2d  %-62s %s\n' "$verdict" "$number" "$what" "$figure"
  rm -rf "$here"
}

for mode in beside in-place; do
  for old in 30 007 +5; do
    check "a win over \"$old\" killed after each step, $mode" killedSaves "$mode" "$old"
  done
done
check "three killed saves, then a whole one: nothing beside" nothingLeftBeside
check "two savers in place at 8 offsets: \"10\" or \"6\"" twoSavers
check "a save by root keeps uid $nobody's file its own" rootKeepsOwner
check "\"12\" padded to 43 bytes reads as 12" paddedTwelve
check "a shot to /dev/full: exit not 0" shotToFull
check "the script '.': exit 2; /dev/zero: exit 2" badScripts
check "SIGHUP, SIGQUIT, a closed pipe: no temporary folder left" noFolderLeft
check "a broken explode.wav is reported headless" brokenSound
echo "$held of $number hold"

stray=$(levelsIncludes)
if [ -z "$stray" ]; then
  printf '%s     %-62s %s\n' PASS "no file under shell/ or engine/ includes levels/" "the scene table alone does"
else
  printf '%s     %-62s %s\n' FAIL "no file under shell/ or engine/ includes levels/" "$(echo $stray)"
fi
[ $held -eq $number ]
