#!/bin/sh
# The session page of the sample log opened in a real browser: headless Chromium
# renders it to a PNG, which must be a picture of some size with more than the
# page's background in it. Skipped (exit 77) when Chromium is not installed.
# Usage: html_page_render.sh AEROTALLY_CLI SAMPLE_LOG
set -eu
cli=$1
sample=$2
browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ]; then
  echo "Chromium is not installed: the page is not rendered (make test installs it)."
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cli" export "$sample" --session 0 --to "$work/session.html" >/dev/null
# The sandbox refuses to run as root; every other user keeps it.
sandbox=""
[ "$(id -u)" = 0 ] && sandbox="--no-sandbox"
timeout 120 "$browser" --headless --disable-gpu --no-first-run --disable-background-networking \
  --disable-component-update --disable-sync $sandbox --user-data-dir="$work/profile" \
  --hide-scrollbars --window-size=1000,1800 --screenshot="$work/session.png" "file://$work/session.html" \
  >"$work/browser.log" 2>&1 || { cat "$work/browser.log"; exit 1; }
python3 - "$work/session.png" <<'PY'
import sys, zlib, struct
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
width, height = struct.unpack(">II", data[16:24])
assert (width, height) == (1000, 1800), (width, height)
# The picture's pixels: a blank page compresses to almost nothing.
chunks, pos = b"", 8
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    if kind == b"IDAT":
        chunks += data[pos + 8:pos + 8 + length]
    pos += 12 + length
raw = zlib.decompress(chunks)
distinct = len(set(raw[i:i + 3] for i in range(1, min(len(raw), 4000 * 1000), 997)))
assert distinct > 20, "the page looks blank: %d colours sampled" % distinct
print("rendered %dx%d, %d colours sampled" % (width, height, distinct))
PY
