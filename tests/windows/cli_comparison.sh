#!/bin/bash
# The Windows CLI against the Linux CLI: the same commands on the bundled sample
# and the load fixtures must give the same bytes on stdout and stderr, the same
# exit codes and the same exported files. The one allowed difference is the order
# of the players under "Gesamtstatistik", which each platform's collation decides:
# there the two must hold the same names.
#
# cli_comparison.sh LINUX_CLI WINDOWS_RUNNER... -- SOURCE_DIR WORK_DIR
# WINDOWS_RUNNER is the command that runs aerotally-cli.exe (under Wine).
set -u
linux_cli=$1
shift
windows=()
while [ "$1" != "--" ]; do windows+=("$1"); shift; done
shift
source_dir=$1
work=$2

rm -rf "$work"
mkdir -p "$work/logs" "$work/linux" "$work/windows"
cp "$source_dir/res/programdir/sample.log" "$source_dir"/fuzz/corpus/load/*.log "$work/logs/"
# A name outside ASCII must arrive whole on both.
cp "$source_dir/res/programdir/sample.log" "$work/logs/Bär.log"

# The tree with the players under Gesamtstatistik in byte order.
collation_free() {
  awk -v sort="LC_ALL=C sort" '
    /^  [^ ]/ { close(sort); inside = ($0 == "  Gesamtstatistik"); print; fflush(); next }
    inside && /^    / { print | sort; next }
    { close(sort); print; fflush() }
    END { close(sort) }' "$1"
}

# windows_run NAME ARGUMENTS...: the command once on the Windows CLI. Under heavy
# load Wine now and then fails to start a program: exit 1 without a byte of output,
# which the CLI never gives (its every failure says why). Such a run is tried again.
windows_run() {
  local name=$1
  shift
  local attempt
  for attempt in 1 2; do
    (cd "$work/windows" && "${windows[@]}" "$@" >"$name.out" 2>"$name.err"; echo $? >"$name.rc")
    if [ "$(cat "$work/windows/$name.rc")" != 1 ] || [ -s "$work/windows/$name.out" ] ||
      [ -s "$work/windows/$name.err" ]; then
      return
    fi
    echo "Wine gave exit 1 without output (attempt $attempt): aerotally-cli $*"
  done
}

failures=0
cases=0
# run NAME ARGUMENTS...: the command in both working directories, then compared.
run() {
  local name=$1
  shift
  cases=$((cases + 1))
  (cd "$work/linux" && "$linux_cli" "$@" >"$name.out" 2>"$name.err"; echo $? >"$name.rc")
  windows_run "$name" "$@"
  local differs=""
  for part in rc err; do
    cmp -s "$work/linux/$name.$part" "$work/windows/$name.$part" || differs="$differs $part"
  done
  if [ "${1}" = tree ]; then
    cmp -s <(collation_free "$work/linux/$name.out") <(collation_free "$work/windows/$name.out") || differs="$differs out"
  else
    cmp -s "$work/linux/$name.out" "$work/windows/$name.out" || differs="$differs out"
  fi
  if [ -n "$differs" ]; then
    failures=$((failures + 1))
    echo "DIFFERS ($differs ): aerotally-cli $*"
    for part in $differs; do diff "$work/linux/$name.$part" "$work/windows/$name.$part" | head -20; done
  fi
}

for log in "$work"/logs/*.log; do
  base=$(basename "$log" .log)
  in=../logs/$(basename "$log")
  run "$base-tree" tree "$in"
  for session in 0 1 99; do
    run "$base-report-$session" report "$in" --session $session
    run "$base-chat-$session" chat "$in" --session $session
  done
  # The first player of the log and of its first session.
  player=$(awk '/^  Gesamtstatistik$/ { getline; sub(/^    /, ""); print; exit }' "$work/linux/$base-tree.out")
  if [ -n "$player" ]; then
    run "$base-stats" stats "$in" --player "$player" --panel
    run "$base-stats-0" stats "$in" --player "$player" --session 0
    run "$base-series-0" series "$in" --player "$player" --session 0
    run "$base-export-player" export "$in" --player "$player" --to "$base-player"
  fi
  run "$base-export-root" export "$in" --root --to "$base-root.log"
  run "$base-export-overall" export "$in" --overall --to "$base-overall"
  run "$base-export-session" export "$in" --session 0 --to "$base-session"
  run "$base-export-html" export "$in" --root --html --to "$base-root"
done
# The game's event logs: their missions with every event, and their pilots.
for log in "$source_dir"/fuzz/corpus/events/*.lst; do
  cp "$log" "$work/logs/"
  base=$(basename "$log" .lst)
  run "$base-events" events "../logs/$(basename "$log")"
  run "$base-pilots" events "../logs/$(basename "$log")" --pilots --mission 0
done
run missing tree ../logs/missing.log
run slash-path tree /missing.log  # a file name, never a Windows-style option
run usage export ../logs/sample.log --to x
run bad-session report ../logs/sample.log --session x

# A page's lines in byte order without the rank cells, which follow the players'
# order where their figures are equal.
page_lines() { sed 's|<td class="name">[0-9]*</td>||' "$1" | LC_ALL=C sort; }

# Every exported file, byte for byte; a page of a log whose players the platforms
# order differently holds the same lines.
for file in "$work"/linux/*.log "$work"/linux/*.html; do
  cases=$((cases + 1))
  other="$work/windows/$(basename "$file")"
  base=$(basename "$file" .html)
  base=${base%-root}
  if [ "${file%.html}" != "$file" ] && ! cmp -s "$work/linux/$base-tree.out" "$work/windows/$base-tree.out"; then
    same=$(cmp -s <(page_lines "$file") <(page_lines "$other") && echo yes)
  else
    same=$(cmp -s "$file" "$other" && echo yes)
  fi
  if [ -z "$same" ]; then
    failures=$((failures + 1))
    echo "DIFFERS: exported $(basename "$file")"
  fi
done

echo "$cases comparisons, $failures differ"
[ "$failures" = 0 ]
