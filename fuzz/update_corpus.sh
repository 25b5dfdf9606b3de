#!/usr/bin/env bash
# Fills fuzz/corpus/<fuzzer>/ with seeds from the bundled files and with small logs
# of the kinds the tests build:  fuzz/update_corpus.sh BUILD_DIR
# BUILD_DIR is a build with -DAEROTALLY_BUILD_FUZZ=ON (for write_seed_logs).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
programdir="$here/../res/programdir"
corpus="$here/corpus"
build="${1:?usage: $0 BUILD_DIR}"

mkdir -p "$corpus"/{load,ini,language,rtf,text_seams,index_seams,follow}

# Logs: the tests' kinds, and each session of the sample log cut to its first and
# last lines (its opening chat, its last STAT dumps and its END line), a few KB each.
"$build/fuzz/write_seed_logs" "$corpus/load"
awk -v out="$corpus/load/sample_session" '
    /------------ BEGIN log session -------------/ { flush(); n = 0 }
    { line[++n] = $0 }
    END { flush() }
    function flush(  i, file) {
        if (n == 0) return
        session += 1
        file = out session ".log"
        for (i = 1; i <= n; ++i) if (i <= 30 || i > n - 60) print line[i] > file
        close(file)
    }' "$programdir/sample.log"

# Language files: as they are for the text table; for the INI fuzzer behind the
# three lines section, key and value that it writes.
for file in "$programdir"/English "$programdir"/Espan*l "$programdir"/Francais; do
    name="$(basename "$file" | LC_ALL=C tr -c 'A-Za-z0-9\n' '_')"
    cp "$file" "$corpus/language/$name"
    { printf 'TEXT\r\n12\r\n  "Ein neuer Text"  \n'; cat "$file"; } >"$corpus/ini/${name}_text"
    { printf 'length\nLENGTH\n77\n'; cat "$file"; } >"$corpus/ini/${name}_length"
    { printf 'NEW\nKEY\nvalue\n'; cat "$file"; } >"$corpus/ini/${name}_new_section"
done

# Readmes: the rich-text reader's real input.
for file in "$programdir"/readme*.txt; do
    name="$(basename "$file" .txt | LC_ALL=C tr -c 'A-Za-z0-9\n' '_')"
    cp "$file" "$corpus/rtf/$name.rtf"
done

# The seam fuzzers: two bytes that choose the seam's place, then a log (the index)
# or a stretch of text with every kind of line break and mark near the seam.
for file in "$corpus"/load/*.log; do
    name="$(basename "$file" .log)"
    { printf '\x07\x03'; head -c 4096 "$file"; } >"$corpus/index_seams/$name"
    { printf '\x07\x03'; head -c 1024 "$file"; } >"$corpus/text_seams/$name"
done
printf '\x01\x02\r\n--\rC\nh\r\r\n\n\r-' >"$corpus/text_seams/breaks"
printf '\x02\x00-\r\n-C\r\nh\x00\n' >"$corpus/text_seams/nul_after_break"

# Follow: each log written in pieces cut where the game's writes cut it: inside a
# STAT block's line, between the CR and the LF of its separator line, inside its
# Name line, in the seam between an END line and the next BEGIN line, before the
# last byte.
python3 - "$corpus/load" "$corpus/follow" <<'PY'
import os, sys
source, target = sys.argv[1:]
for name in sorted(os.listdir(source)):
    log = open(os.path.join(source, name), "rb").read()[:4096]
    def after(marker, shift):
        at = log.find(marker)
        return at + shift if at >= 0 else len(log) // 2
    cuts = [after(b"Enemy Ship", 5), after(b"-" * 55 + b"\r\n", 56), after(b"Name: ", 8),
            after(b"END log session", -3), max(len(log) - 1, 0)]
    header = bytes([len(cuts)]) + b"".join(cut.to_bytes(2, "big") for cut in cuts)
    open(os.path.join(target, name[:-len(".log")]), "wb").write(header + log)
PY
