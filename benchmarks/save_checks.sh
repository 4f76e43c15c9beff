#!/bin/bash
# The progress file under a save cut short, two savers at once, a saver of another user, a file
# system that cannot lock, a full disk, a sticky folder, an ACL, a program that locks a save's new
# file and a first run racing a win; and how the runner ends on a bad shot, a bad script, a signal,
# a file-size limit and a full standard output: one line per check, PASS or FAIL with its figure,
# then how many of the 23 hold. The exit status is 0 only when all of them do.
# A last line, not counted, says whether shell/ and engine/ keep clear of levels/.
# Run by hand, as root (some checks play as uid 65534): benchmarks/save_checks.sh [BUILD_DIR] [BENCH_DIR]
# BENCH_DIR holds save_steps.c, the shim that counts a save's steps and can kill it after any one,
# and nolock.c, the shim that makes locks fail.
set -u
export LC_ALL=C
unset NOLOCK_ERRNO SAVE_STEPS_LOG SAVE_STEPS_US SAVE_STEPS_KILL LD_PRELOAD
nobody=65534
other=1000  # another player, for files that are neither root's nor uid 65534's
if [ "$(id -u)" != 0 ]; then
  echo "save_checks.sh: run as root: some checks play as uid $nobody" >&2
  exit 2
fi
build=$(realpath "${1:-build}")
bench=$(realpath "${2:-../shared/bench}")
source=$(realpath "$(dirname "$0")/..")

mounts=()
work=""
finish() {
  # shellcheck disable=SC2046  # one pid a word
  kill $(jobs -p) 2>/dev/null || true
  wait 2>/dev/null || true
  local m
  for m in "${mounts[@]}"; do umount -l "$m" 2>/dev/null; done
  [ -n "$work" ] && rm -rf "$work"
}
trap finish EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
asNobody=(setpriv "--reuid=$nobody" "--regid=$nobody" --clear-groups)
work=$(mktemp -d) && chmod 0755 "$work" || exit 2  # uid 65534 reaches its folders through this one
# The loader splits LD_PRELOAD at blanks and colons, and uid 65534 must reach the folder.
if [[ $work =~ [[:space:]:] ]] || ! "${asNobody[@]}" test -x "$work"; then
  rmdir "$work"
  work=$(mktemp -d -p /tmp) && chmod 0755 "$work" || exit 2
fi
gcc -O2 -shared -fPIC -o "$work/save_steps.so" "$bench/save_steps.c" -ldl || exit 2
gcc -O2 -shared -fPIC -o "$work/nolock.so" "$bench/nolock.c" -ldl || exit 2
gcc -O2 -o "$work/lock_new_files" "$source/benchmarks/lock_new_files.c" || exit 2
# A copy of the runner, its assets (taken from beside it) and the win scripts, where uid 65534
# reaches them whatever folder the clone is in.
game=$work/game
mkdir -m 0755 "$game" && cp "$build/kelvora-run" "$game/" && cp -r "$build/assets" "$game/assets" &&
  cp -r "$source/tests/playability/scripts" "$game/scripts" && chmod -R a+rX "$game" || exit 2
runner=$game/kelvora-run
wins=$game/scripts  # levelNN.txt wins level NN: level 1 saves 2, level 5 saves 6, level 9 saves 10
echo "2000 quit" >"$work/menu.txt" && chmod 0644 "$work/menu.txt"

# ---- helpers

# A win of LEVEL into DIR, the runner's stdout and stderr to RUN.out and RUN.err; the status is
# the runner's, 137 when it was killed. Variables set before it reach the runner. A run still
# going after $limit seconds (default 60) is killed: no check waits on a hung save for ever.
win() {  # LEVEL DIR RUN [as-nobody]
  local level=$1 dir=$2 run=$3 who=()
  [ "${4:-}" = as-nobody ] && who=("${asNobody[@]}")
  # The braces take the shell's own "Killed" line for a run the shim ends.
  { timeout --foreground -s KILL "${limit:-60}" "${who[@]}" "$runner" --data-dir "$dir" --seed 2 \
      --start "Game$level" --level "$level" "$wins/$(printf 'level%02d.txt' "$level")" \
      >"$run.out" 2>"$run.err"; } 2>/dev/null
}
# A first run: the main menu, two seconds of it, with DIR as the documents folder.
menu() {  # DIR RUN [as-nobody]
  local dir=$1 run=$2 who=()
  [ "${3:-}" = as-nobody ] && who=("${asNobody[@]}")
  { timeout --foreground -s KILL "${limit:-60}" "${who[@]}" "$runner" --data-dir "$dir" --seed 2 \
      "$work/menu.txt" >"$run.out" 2>"$run.err"; } 2>/dev/null
}
saved() { grep -q "^CURRENT_LEVEL after saving: $2\$" "$1.out"; }  # RUN NUMBER
# Why a run could not save, as its stderr says in brackets, for a figure.
why() {  # RUN
  local line
  line=$(grep -m1 '^kelvora:' "$1.err" 2>/dev/null | grep -o '([^()]*)' | tail -1)
  [ -n "$line" ] && printf ' %s' "$line"
}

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
# A folder and its Level.data holding TEXT, both uid 65534's: it saves beside the file.
nobodyFolder() {  # DIR TEXT
  mkdir -m 0755 "$1" && chown $nobody:$nobody "$1" && printf %s "$2" >"$1/Level.data" &&
    chown $nobody:$nobody "$1/Level.data"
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
# or OLD, the text it held before the save, as it was (an empty OLD: no such text).
holds() {  # FILE OLD NUMBER...
  local file=$1 old=$2 text n
  shift 2
  [ -f "$file" ] || return 1
  [ "$(tr -d '\0' <"$file" | wc -c)" = "$(wc -c <"$file")" ] || return 1  # a NUL is no blank
  text=$(cat "$file"; echo .)
  text=${text%.}
  [ -n "$old" ] && [ "$text" = "$old" ] && return 0
  text=$(trimmed "$text")
  [[ $text =~ ^[0-9]{1,18}$ ]] || return 1
  for n in "$@"; do [ $((10#$text)) -eq "$n" ] && return 0; done
  return 1
}

# Whether FILE holds TEXT and nothing else: a save beside writes the number as it is.
exactly() {  # FILE TEXT
  [ -f "$1" ] && cmp -s "$1" <(printf %s "$2")
}

# The figures of the parts of a check that failed, on one line.
joined() {  # FIGURE...
  local text
  text=$(printf '%s; ' "$@")
  printf %s "${text%; }"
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
waitLines() {  # FILE LINES SECONDS: whether FILE has that many lines within them
  local i
  for i in $(seq $(($3 * 20))); do [ "$(wc -l <"$1")" -ge "$2" ] && return 0; sleep 0.05; done
  return 1
}
# The names in DIR, dot-files too, one a line.
names() { (cd "$1" && find . -mindepth 1 -maxdepth 1 -printf '%f\n' | sort); }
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
  figure=$(joined "${failed[@]}")
  return 1
}

# 14: explode.wav replaced by text, in a copy of the assets beside a copy of the runner (it
# takes its assets from beside itself); a level loads the sound.
brokenSound() {
  local line
  mkdir "$here/data"
  cp "$runner" "$here/" && cp -r "$game/assets" "$here/assets"
  echo "not a sound" >"$here/assets/explode.wav"
  echo "500 quit" >"$here/short.txt"
  "$here/kelvora-run" --data-dir "$here/data" --start Game1 --level 1 "$here/short.txt" >/dev/null 2>"$here/err"
  line=$(grep -m1 'explode\.wav' "$here/err")
  if [ -z "$line" ]; then figure="stderr names no explode.wav ($(wc -l <"$here/err") lines)"; return 1; fi
  figure="stderr: $line"
}

# 15: flock failing with ENOLCK (NOLOCK_ERRNO unset) and with EOPNOTSUPP: a win of level 5 over
# "5" beside the file (root) and in place (uid 65534), and a first run with no file.
noLocks() {
  local errno way run data failed=()
  for errno in ENOLCK EOPNOTSUPP; do
    for way in beside in-place first-run; do
      run=$here/$errno-$way
      data=$run.d
      (
        [ "$errno" = ENOLCK ] || export NOLOCK_ERRNO=$errno
        export LD_PRELOAD=$work/nolock.so
        case $way in
          beside) besideFolder "$data" 5 && win 5 "$data" "$run" ;;
          in-place) inPlaceFolder "$data" 5 && win 5 "$data" "$run" as-nobody ;;
          first-run) mkdir -m 0755 "$data" && menu "$data" "$run" ;;
        esac
      )
      case $way in
        beside) saved "$run" 6 && exactly "$data/Level.data" 6 ;;
        in-place) saved "$run" 6 && holds "$data/Level.data" "" 6 ;;
        first-run) grep -q '^CURRENT_LEVEL on Menu Screen: 1$' "$run.out" && exactly "$data/Level.data" 0 ;;
      esac || failed+=("$errno $way: $(shown "$data/Level.data")$(why "$run")")
    done
  done
  if [ ${#failed[@]} -ne 0 ]; then figure=$(joined "${failed[@]}"); return 1; fi
  figure="ENOLCK, EOPNOTSUPP: beside 6, in place 6, a first run 0"
}

# 16: a tmpfs of 64 KiB holding Level.data "1" and a filler that takes every block left; root
# wins level 1, which saves 2. The new file beside can be made there but not written.
fullDisk() {
  local data=$here/full left held=1
  mkdir -m 0755 "$data"
  mounts=("$data")  # before the mount: a signal during it ends the script once it returns
  if ! mount -t tmpfs -o size=64k,mode=0755 tmpfs "$data"; then
    figure="not measured: no tmpfs could be mounted"
    return 1
  fi
  printf 1 >"$data/Level.data"
  dd if=/dev/zero of="$data/filler" bs=4096 2>/dev/null
  if printf x 2>/dev/null >"$data/probe"; then  # full when not one byte more finds room
    figure="not measured: the tmpfs still took a byte after the filler"
  else
    rm -f "$data/probe"
    win 1 "$data" "$here/run"
    left=$(names "$data" | grep -vx -e Level.data -e filler | head -1)
    figure="the file holds $(shown "$data/Level.data")$(why "$here/run")"
    [ -n "$left" ] && figure+=", $left left beside it"
    saved "$here/run" 2 && holds "$data/Level.data" "" 2 && [ -z "$left" ] && held=0
  fi
  umount "$data" && mounts=()
  return $held
}

# 17: a 1777 folder of root's, with uid 1000's Level.data, 0666, holding "1"; uid 65534 wins
# level 1. The rename over another's file in a sticky folder is refused; a write into it is not.
stickyFolder() {
  local data=$here/sticky left owner
  mkdir "$data" && chmod 1777 "$data"
  printf 1 >"$data/Level.data" && chown $other:$other "$data/Level.data" && chmod 0666 "$data/Level.data"
  win 1 "$data" "$here/run" as-nobody
  left=$(names "$data" | grep -vx Level.data | head -1)
  owner=$(stat -c %u "$data/Level.data" 2>/dev/null)
  figure="the file holds $(shown "$data/Level.data")$(why "$here/run"), owned by uid ${owner:-none}"
  [ -n "$left" ] && figure+=", $left left beside it"
  saved "$here/run" 2 && holds "$data/Level.data" "" 2 && [ -z "$left" ]
}

# A file's ACL and its user xattrs, each on one line.
aclOf() { getfacl -cn -- "$1" 2>/dev/null | grep -v '^$' | paste -sd' '; }
xattrsOf() { getfattr --absolute-names -d -m '^user\.' -- "$1" 2>/dev/null | grep -v -e '^#' -e '^$' | paste -sd' '; }

# 18: root wins level 5 beside a 0640 Level.data with user:1000:rw- and user.kelvora=x. With an
# ACL the mode's group bits are its mask: a save that drops the ACL lets the group write.
aclKept() {
  local data=$here/data file tool acl xattrs
  for tool in setfacl getfacl setfattr getfattr; do
    if ! command -v "$tool" >/dev/null; then
      figure="not measured: no $tool (scripts/setup.sh installs acl and attr)"
      return 1
    fi
  done
  besideFolder "$data" 5
  file=$data/Level.data
  chmod 0640 "$file"
  if ! setfacl -m "u:$other:rw-" "$file" 2>/dev/null || ! setfattr -n user.kelvora -v x "$file" 2>/dev/null; then
    figure="not measured: the file system here takes no ACL or no user xattr"
    return 1
  fi
  acl=$(aclOf "$file")
  xattrs=$(xattrsOf "$file")
  win 5 "$data" "$here/run"
  if ! saved "$here/run" 6 || ! exactly "$file" 6; then
    figure="nothing measured: the save left $(shown "$file")$(why "$here/run")"
    return 1
  fi
  if [ "$(aclOf "$file")" != "$acl" ] || [ "$(xattrsOf "$file")" != "$xattrs" ]; then
    figure="ACL $(aclOf "$file"), was $acl; user xattrs: $(xattrsOf "$file" | grep . || echo none)"
    return 1
  fi
  figure="ACL $acl and $xattrs kept"
}

# 19: a program that locks each new Level.data.*.tmp the moment it appears (the first one of a
# save; the shim's pause after each step would let it win every race, which no watcher does
# unaided), run as root and as uid 65534, against a save by root and one by uid 65534, each step
# of the save stretched to 200 ms. A save takes about a second so; the watcher holds its lock 30 s.
lockedNewFile() {
  local saver watcher data run locker rc ms first label failed=() times=() who as
  local limit=10
  for saver in root nobody; do
    for watcher in root nobody; do
      run=$here/$saver-$watcher
      data=$run.d
      who=() as=""
      [ $watcher = nobody ] && who=("${asNobody[@]}")
      if [ $saver = nobody ]; then nobodyFolder "$data" 5; as="as-nobody"; else besideFolder "$data" 5; fi
      "${who[@]}" "$work/lock_new_files" "$data" 30 1 >"$run.locks" 2>&1 &
      locker=$!
      if ! firstLine "$run.locks" 10 || [ "$(head -1 "$run.locks")" != watching ]; then
        kill $locker 2>/dev/null
        wait $locker
        figure="not measured: the watcher did not start ($(head -1 "$run.locks"))"
        return 1
      fi
      ms=$(msNow)
      SAVE_STEPS_US=200000 LD_PRELOAD=$work/save_steps.so win 5 "$data" "$run" $as
      rc=$?
      ms=$(($(msNow) - ms))
      kill $locker 2>/dev/null
      wait $locker 2>/dev/null
      first=$(sed -n 2p "$run.locks")
      label="${watcher/nobody/uid $nobody} watching ${saver/nobody/uid $nobody}'s save"
      if [[ $first == "cannot lock"* ]]; then
        failed+=("$label: not measured, the save locked its file first")
      elif [ $rc -eq 137 ]; then
        failed+=("$label: still saving after $limit s, the file holds $(shown "$data/Level.data")")
      elif ! saved "$run" 6 || ! holds "$data/Level.data" "" 6; then
        failed+=("$label: after $ms ms the file holds $(shown "$data/Level.data")$(why "$run")")
      else
        times+=("$ms")
      fi
    done
  done
  if [ ${#failed[@]} -ne 0 ]; then figure=$(joined "${failed[@]}"); return 1; fi
  figure="4 saves, 6 each, in $(printf '%s\n' "${times[@]}" | sort -n | tail -1) ms at most;"
  figure+=" the watchers locked $(cat "$here"/*.locks | grep -c '^locked') new files,"
  figure+=" could not open $(cat "$here"/*.locks | grep -c '^cannot open')"
}

# 20: game A starts at the menu with no file, each step of its create of "0" stretched to
# 300 ms; game B, started once A has taken its first, second... step, wins level 5 and saves 6
# meanwhile. A's steps are counted first in a run of its own.
createRace() {
  local data log steps i k pairs=12 raced=0 before a
  data=$here/alone
  mkdir -m 0755 "$data"
  : >"$here/alone.log"
  SAVE_STEPS_LOG=$here/alone.log LD_PRELOAD=$work/save_steps.so menu "$data" "$here/alone"
  steps=$(wc -l <"$here/alone.log")
  if ! exactly "$data/Level.data" 0; then
    figure="nothing measured: a first run alone left $(shown "$data/Level.data")$(why "$here/alone")"
    return 1
  fi
  if [ "$steps" -lt 2 ]; then
    figure="nothing measured: a first run's create takes $steps step(s), no room for a save between"
    return 1
  fi
  for i in $(seq "$pairs"); do
    k=$(((i - 1) % (steps - 1) + 1))
    data=$here/pair$i
    log=$data.log
    mkdir -m 0755 "$data"
    : >"$log"
    SAVE_STEPS_LOG=$log SAVE_STEPS_US=300000 LD_PRELOAD=$work/save_steps.so \
      timeout --foreground -s KILL 60 "$runner" --data-dir "$data" --seed 2 "$work/menu.txt" \
      >"$data-a.out" 2>"$data-a.err" &
    a=$!
    if ! waitLines "$log" "$k" 20; then
      kill $a 2>/dev/null
      wait $a
      figure="nothing measured: game A took no step $k of its create within 20 s"
      return 1
    fi
    win 5 "$data" "$data-b"
    before=$(wc -l <"$log")
    wait $a
    if ! saved "$data-b" 6; then
      figure="nothing measured: game B did not save 6$(why "$data-b")"
      return 1
    fi
    [ "$(wc -l <"$log")" -gt "$before" ] && raced=$((raced + 1))  # A's create went on after it
    if ! holds "$data/Level.data" "" 6; then
      figure="pair $i, B's save after step $k of A's $steps: the file holds $(shown "$data/Level.data")"
      return 1
    fi
  done
  if [ $raced -eq 0 ]; then
    figure="nothing measured: in none of $pairs pairs did B save before A's create was done"
    return 1
  fi
  figure="$pairs pairs, $raced with B's save inside A's create: the file held 6 after each"
}

# 21: Level.data.<pid>-<8 hex>.tmp, the name of a dead save's file, as a hard link to another
# file; root wins level 5 beside it. The pid is past any the kernel gives.
hardLinkLeft() {
  local data=$here/data name=Level.data.4194305-0badcafe.tmp links
  besideFolder "$data" 5
  echo "another file" >"$here/other"
  ln "$here/other" "$data/$name"
  win 5 "$data" "$here/run"
  if ! saved "$here/run" 6; then figure="nothing measured: the win did not save 6$(why "$here/run")"; return 1; fi
  links=$(stat -c %h "$here/other")
  figure="the other file has $links links"
  [ -e "$data/$name" ] || figure+=", its second name gone"
  [ "$links" -eq 2 ] && [ -e "$data/$name" ]
}

# 22: a shot of the menu (larger than 4 KiB) under ulimit -f 4, without --data-dir, TMPDIR an
# empty folder. The signal's default is restored, as from a terminal.
shotPastLimit() {
  local rc size shots tmps
  mkdir "$here/data" "$here/free" "$here/shots" "$here/tmp"
  printf '500 shot %s\n1000 quit\n' "$here/free/shot.png" >"$here/free.txt"
  "$runner" --data-dir "$here/data" --seed 2 "$here/free.txt" >/dev/null 2>&1
  size=$(stat -c %s "$here/free/shot.png" 2>/dev/null || echo 0)
  if [ "$size" -le 4096 ]; then figure="nothing measured: the shot without a limit took $size bytes"; return 1; fi
  printf '500 shot %s\n1000 quit\n' "$here/shots/shot.png" >"$here/limited.txt"
  { (cd "$here" && ulimit -c 0 && ulimit -f 4 && TMPDIR=$here/tmp exec env --default-signal=XFSZ \
      timeout --foreground -s KILL 60 "$runner" --seed 2 "$here/limited.txt" >/dev/null 2>"$here/err"); } 2>/dev/null
  rc=$?
  shots=$(names "$here/shots" | wc -l)
  tmps=$(names "$here/tmp" | wc -l)
  figure="exit $rc, $shots file(s) where the shot went, $tmps left in TMPDIR (a shot: $size bytes)"
  [ $rc -eq 1 ] && [ "$shots" -eq 0 ] && [ "$tmps" -eq 0 ]
}

# 23: the menu's console lines to /dev/full.
outputToFull() {
  local rc
  mkdir "$here/data"
  timeout --foreground -s KILL 60 "$runner" --data-dir "$here/data" --seed 2 "$work/menu.txt" >/dev/full 2>"$here/err"
  rc=$?
  figure="exit $rc, $(wc -l <"$here/err") line(s) on stderr"
  [ $rc -ne 0 ]
}

# Not counted: shell/ and engine/ stay clear of levels/ but for the scene table, which lists them.
levelsIncludes() {
  local file
  grep -rlE '#[[:space:]]*include[[:space:]]*["<]levels/' "$source/shell" "$source/engine" |
    while IFS= read -r file; do
      [ "$file" = "$source/shell/scene_table.cpp" ] || printf '%s\n' "${file#"$source/"}"
    done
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
check "no locks (ENOLCK, EOPNOTSUPP): beside, in place, a first run" noLocks
check "a full tmpfs holding \"1\": a win of level 1 saves \"2\"" fullDisk
check "a sticky folder, uid $other's 0666 file: uid $nobody saves \"2\"" stickyFolder
check "an ACL and a user xattr survive a save by root beside" aclKept
check "a watcher locking a save's new file at once holds no save up" lockedNewFile
check "a first run's \"0\" does not replace a win saved meanwhile" createRace
check "a dead save's name that is a hard link is left alone" hardLinkLeft
check "a shot past ulimit -f: exit 1, no picture, no folder" shotPastLimit
check "console output to /dev/full: exit not 0" outputToFull
echo "$held of $number hold"

stray=$(levelsIncludes)
if [ -z "$stray" ]; then
  printf '%s     %-62s %s\n' PASS "no file under shell/ or engine/ includes levels/" "the scene table alone does"
else
  printf '%s     %-62s %s\n' FAIL "no file under shell/ or engine/ includes levels/" "$(printf '%s' "$stray" | paste -sd' ')"
fi
[ $held -eq $number ]
