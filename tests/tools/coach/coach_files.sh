#!/bin/sh
# The coach and the other programs that print, against what a user may give
# them: a --table that is not theirs, a FIFO, a link, a directory that is not
# there, output that cannot be written, threads that cannot start. Every case
# runs under a deadline, so a hang fails instead of blocking the run.
# Usage: coach_files.sh COACH TRAINER LISTRES RESOURCE_IMAGE SANITIZED(0|1) SCRATCH
set -u
coach=$1 trainer=$2 listres=$3 image=$4 sanitized=$5 scratch=$6
deadline=120
failures=0
rm -rf "$scratch" && mkdir -p "$scratch" || exit 1
export XDG_CACHE_HOME="$scratch/cache"

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect STATUS STDERR_PATTERN -- COMMAND...: one line on stderr matching the pattern.
expect() {
  want=$1 pattern=$2
  shift 3
  timeout "$deadline" "$@" >"$scratch/out" 2>"$scratch/err" </dev/null
  got=$?
  [ "$got" = "$want" ] || fail "$*: status $got, expected $want; stderr: $(cat "$scratch/err")"
  if [ -n "$pattern" ]; then
    grep -q -- "$pattern" "$scratch/err" || fail "$*: stderr lacks '$pattern': $(cat "$scratch/err")"
    [ "$(grep -c . "$scratch/err")" = 1 ] || fail "$*: more than one line: $(cat "$scratch/err")"
  fi
}

# A foreign file, for either rules, is refused and kept as it was.
printf 'my notes\n' >"$scratch/notes.txt"
for rules in real roll-all; do
  expect 1 "is not a table.*left untouched" -- "$coach" --rules "$rules" --table "$scratch/notes.txt"
  [ "$(cat "$scratch/notes.txt")" = "my notes" ] || fail "$rules: the foreign file was changed"
done
expect 1 "is not a table.*left untouched" -- \
  "$coach" simulate 5 --rules roll-all --table "$scratch/notes.txt"

# Not a regular file: a FIFO (no hang) and a directory.
mkfifo "$scratch/fifo"
expect 1 "not a regular file" -- "$coach" --table "$scratch/fifo"
[ -p "$scratch/fifo" ] || fail "the FIFO was replaced"
mkdir "$scratch/dir.bin"
expect 1 "not a regular file" -- "$coach" --table "$scratch/dir.bin"

# The coach's own table of the other rules is foreign to these. A table a
# killed run left half written goes first; a file of another name stays.
printf 'half a table' >"$scratch/carry.bin.pentova-tmp.Ab12Cd"
printf 'mine' >"$scratch/carry.bin.backup"
expect 0 "" -- "$coach" --table "$scratch/carry.bin"
[ -e "$scratch/carry.bin.pentova-tmp.Ab12Cd" ] && fail "a killed run's table was left"
[ -e "$scratch/carry.bin.backup" ] || fail "a file of another name was removed"
cp "$scratch/carry.bin" "$scratch/carry.copy"
expect 1 "is not a table of the roll-all rules" -- "$coach" --rules roll-all --table "$scratch/carry.bin"
cmp -s "$scratch/carry.bin" "$scratch/carry.copy" || fail "the other rules' table was replaced"

# Its own damaged table is rebuilt.
head -c 1000 "$scratch/carry.copy" >"$scratch/cut.bin"
expect 0 "refused.*recomputing" -- "$coach" --table "$scratch/cut.bin"
cmp -s "$scratch/cut.bin" "$scratch/carry.copy" || fail "the damaged table was not rebuilt"

# At the default place the table is a cache: a foreign file there is kept and
# done without (one line), its own damaged table rebuilt; the new directories are private.
mkdir -p "$scratch/default/pentova"
printf 'my notes\n' >"$scratch/default/pentova/carry.bin"
expect 0 "not used.*left untouched" -- env XDG_CACHE_HOME="$scratch/default" "$coach"
[ "$(cat "$scratch/default/pentova/carry.bin")" = "my notes" ] || fail "the foreign cache was changed"
head -c 1000 "$scratch/carry.copy" >"$scratch/default/pentova/carry.bin"
expect 0 "refused.*recomputing" -- env XDG_CACHE_HOME="$scratch/default" "$coach"
cmp -s "$scratch/default/pentova/carry.bin" "$scratch/carry.copy" || fail "the damaged cache was not rebuilt"
expect 0 "" -- env XDG_CACHE_HOME="$scratch/fresh" "$coach"
[ "$(stat -c %a "$scratch/fresh" "$scratch/fresh/pentova" | tr '\n' ' ')" = "700 700 " ] ||
  fail "new cache directories are not 0700: $(stat -c '%n %a' "$scratch/fresh" "$scratch/fresh/pentova")"

# A link: followed, its target written, the link kept.
mkdir "$scratch/real"
ln -s real/linked.bin "$scratch/link.bin"
expect 0 "" -- "$coach" --table "$scratch/link.bin"
[ -L "$scratch/link.bin" ] && [ -s "$scratch/real/linked.bin" ] || fail "the link was not followed"

# A directory that is not there.
expect 2 "no directory $scratch/none" -- "$coach" --table "$scratch/none/t.bin"

# A path or an argument with a line feed or an escape sequence is printed
# escaped: one line, and nothing reaches the terminal raw.
nl='
'
esc=$(printf '\033')
printf 'not a record\n' >"$scratch/a${nl}b${esc}[31m"
raw() { grep -q "$esc" "$scratch/err" && fail "$*: an escape sequence reached stderr"; }
expect 1 'a\\nb\\x1b\[31m is damaged or not a record' -- "$coach" review "$scratch/a${nl}b${esc}[31m"; raw review
expect 1 'a\\nb\\x1b\[31m is damaged or not a record' -- "$trainer" --review "$scratch/a${nl}b${esc}[31m"; raw --review
expect 1 'cannot read game record .*x\\ny' -- "$coach" review "$scratch/x${nl}y"; raw missing
expect 2 "unknown argument '--p\\\\nq\\\\x1b" -- "$coach" "--p${nl}q${esc}"; raw coach argument
timeout "$deadline" "$trainer" "p${nl}q${esc}" >"$scratch/out" 2>"$scratch/err" </dev/null
[ $? = 2 ] || fail "trainer argument: status, expected 2"
grep -q "unknown argument 'p\\\\nq\\\\x1b" "$scratch/err" || fail "trainer argument not escaped: $(cat "$scratch/err")"
raw trainer argument
expect 2 'no directory .*none\\nz' -- "$coach" --table "$scratch/none${nl}z/t.bin"; raw --table

# A relative XDG_CACHE_HOME is ignored: nothing in the working directory.
mkdir "$scratch/cwd"
(cd "$scratch/cwd" && XDG_CACHE_HOME=relative HOME="$scratch/home" \
  timeout "$deadline" "$coach" >/dev/null 2>&1) || fail "the coach failed with a relative XDG_CACHE_HOME"
[ -z "$(ls -A "$scratch/cwd")" ] || fail "a relative XDG_CACHE_HOME was used"
[ -s "$scratch/home/.cache/pentova/carry.bin" ] || fail "HOME's cache was not used"

# Output that cannot be written: one line and status 1, for every program that prints.
for cmd in "$coach" "$coach --help" "$coach simulate 20 --seed 1" "$trainer --help" \
           "$listres $image"; do
  # shellcheck disable=SC2086
  expect 1 "cannot write the output: No space left on device" -- sh -c "exec $cmd >/dev/full"
  # shellcheck disable=SC2086
  expect 1 "cannot write the output: Bad file descriptor" -- sh -c "exec $cmd >&-"
done

# Threads that cannot start: fewer of them, and the same answer. (The
# sanitizers' runtimes need more address space than any such limit leaves.)
if [ "$sanitized" = 0 ]; then
  expect 0 "" -- "$coach" simulate 20 --seed 1 --threads 64
  cp "$scratch/out" "$scratch/many"
  expect 0 "" -- prlimit --as=400000000 "$coach" simulate 20 --seed 1 --threads 64
  cmp -s "$scratch/out" "$scratch/many" || fail "a thread limit changed the simulation"
  expect 0 "" -- prlimit --as=400000000 "$coach" --threads 64 --table "$scratch/limited.bin"
  [ -s "$scratch/limited.bin" ] || fail "no table built within the limit"
  # Too little memory for the tables at all: said in one line.
  expect 1 "out of memory" -- prlimit --as=60000000 "$coach" --table "$scratch/tiny.bin"
fi

[ "$failures" = 0 ] || exit 1
rm -rf "$scratch"
