#!/bin/bash
# qt_test_on_xvfb.sh WINDOWS_RUNNER... TEST.exe: a Qt test of the Windows build under
# Wine with Qt's windows platform plugin on a virtual display of its own (Qt's
# offscreen plugin hangs under Wine). A Windows test writes its log to a file, which
# is printed; Qt reports under Wine that it cannot scale window frames per monitor,
# which only Windows does.
set -u
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# With a window manager (openbox), as Windows has one: Wine leaves the maximising to it.
# shellcheck disable=SC2016
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c 'openbox >/dev/null 2>&1 & sleep 1; exec "$@"' test "$@" \
  -o "Z:${log//\//\\},txt" >/dev/null 2>&1
status=$?
grep -v 'EnableNonClientDpiScaling() failed' "$log"
exit $status
