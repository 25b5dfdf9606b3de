#!/bin/bash
# The Windows window's score panel against the Linux window's: both builds' window
# on the bundled sample (under a name outside ASCII), one player selected, on one virtual display (Xvfb); every
# bar, picture and text of the panel must show in the same box. A text's width is
# compared only where its label has a fixed box (the kill rows' figures): a label
# sized to its text may draw other glyphs.
#
# panel_comparison.sh LINUX_PANEL_GEOMETRY WINDOWS_RUNNER... -- SOURCE_DIR WORK_DIR
# WINDOWS_RUNNER is the command that runs panel_geometry.exe (under Wine).
set -u
linux=$1
shift
windows=()
while [ "$1" != "--" ]; do windows+=("$1"); shift; done
shift
source_dir=$1
work=$2
player='=SG2=Dupont'

rm -rf "$work"
# program_directory NAME GAME_DIRECTORY_AS_THE_PLATFORM_WRITES_IT
program_directory() {
  mkdir -p "$work/$1/game"
  cp -R "$source_dir/res/programdir/." "$work/$1/"
  : >"$work/$1/game/il2.exe"
  # A name outside ASCII must arrive whole on both.
  cp "$source_dir/res/programdir/sample.log" "$work/$1/Bär.log"
  # The language and the game are known already, so the start asks nothing.
  printf '[SPRACHE]\r\nSPRACHE=Deutsch\r\n[PATH]\r\nIL2=%s\r\n' "$2" >"$work/$1/aerotally.ini"
}
program_directory linux "$work/linux/game/"
program_directory windows "Z:$(echo "$work/windows/game/" | tr / '\\')"

export LINUX="$linux" PLAYER="$player" WORK="$work"
# Under heavy load Wine now and then fails to start a program, which then prints
# nothing: such a run is tried again.
# shellcheck disable=SC2016
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  AEROTALLY_PROGRAM_DIR=$WORK/linux QT_QPA_PLATFORM=xcb "$LINUX" "$WORK/linux/Bär.log" "$PLAYER" >"$WORK/linux.txt" || exit
  for attempt in 1 2 3; do
    AEROTALLY_PROGRAM_DIR=$WORK/windows "$@" "Z:$WORK/windows/Bär.log" "$PLAYER" >"$WORK/windows.out" 2>"$WORK/windows.err"
    status=$?
    [ -s "$WORK/windows.out" ] && break
  done
  tr -d "\r" <"$WORK/windows.out" >"$WORK/windows.txt"
  exit $status
' windows "${windows[@]}" || { echo "a window did not show the panel:"; cat "$work/windows.err"; exit 1; }

# NAME KIND X Y WIDTH HEIGHT. The left column's texts are sized to their text, whose
# width Windows' hinting rounds otherwise: they keep their place and height only.
comparable() {
  awk '$2 == "text" && $3 < 300 { $5 = "-" } { print }' "$1"
}
if [ ! -s "$work/linux.txt" ]; then echo "the Linux window printed no panel"; exit 1; fi
if ! diff <(comparable "$work/linux.txt") <(comparable "$work/windows.txt"); then
  echo "the score panels differ (< Linux, > Windows)"
  exit 1
fi
echo "the score panels match: $(wc -l <"$work/linux.txt") components"
