#!/bin/sh
# Takes the README's screenshots into docs/: the real windows on the bundled sample
# log, under a virtual X display (xvfb-run) with a window manager (openbox, which
# maximises the window), with a program directory, a game directory and a home of
# their own, so nothing of the user's is read or touched.
#
#   tools/screenshots.sh            # uses the build directory "build"
#   BUILD=build-x tools/screenshots.sh
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-build}
case $build in /*) ;; *) build=$root/$build ;; esac

if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is missing: apt-get install -y xvfb xauth (or run make deps)" >&2
  exit 1
fi
if ! command -v openbox >/dev/null 2>&1; then
  echo "openbox is missing: apt-get install -y openbox" >&2
  exit 1
fi
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build"
cmake --build "$build" --target aerotally-screenshots aerotally-cli -j"$(nproc)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/program" "$work/game" "$work/home" "$root/docs"
cp -R "$root/res/programdir/." "$work/program/"
cp "$root/tools/server_evening.log" "$work/program/"
# An evening's console log beside its event log, which conf.ini names as the game's does.
# In a folder of their own, so that the other logs come without it.
mkdir -p "$work/program/evening"
cp "$root/tools/evening_console.log" "$root/tools/evening_eventlog.lst" "$work/program/evening/"
printf '[game]\r\neventlog=evening_eventlog.lst\r\n' >"$work/program/evening/conf.ini"
: >"$work/game/il2.exe"
# The language and the game are known already, so the start asks nothing.
printf '[SPRACHE]\r\nSPRACHE=Deutsch\r\n[PATH]\r\nIL2=%s/\r\n' "$work/game" >"$work/program/aerotally.ini"

HOME=$work/home WINEPREFIX=$work/home/.wine XDG_RUNTIME_DIR=$work/home AEROTALLY_PROGRAM_DIR=$work/program \
  xvfb-run -a -s "-screen 0 1280x1024x24" \
  sh -c 'openbox >/dev/null 2>&1 & sleep 1; exec "$0" "$1"' "$build/tools/aerotally-screenshots" "$root/docs"

# A session's HTML page as a browser shows it: headless Chromium, with a profile of
# its own; its sandbox refuses to run as root, so only root goes without.
browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ]; then
  echo "chromium is missing: docs/session-page.png is not taken anew (apt-get install -y chromium)" >&2
  exit 0
fi
"$build/bin/aerotally-cli" export "$root/res/programdir/sample.log" --session 0 --to "$work/session.html" >/dev/null
sandbox=""
[ "$(id -u)" = 0 ] && sandbox="--no-sandbox"
HOME=$work/home "$browser" --headless --disable-gpu --no-first-run --disable-background-networking \
  --disable-component-update --disable-sync $sandbox --user-data-dir="$work/chromium" --hide-scrollbars \
  --window-size=1000,1420 --screenshot="$root/docs/session-page.png" "file://$work/session.html" >/dev/null 2>&1
echo "$root/docs/session-page.png"
