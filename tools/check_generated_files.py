#!/usr/bin/env python3
"""Reruns the generators of tools/ into a temporary tree and fails when a file they
write is not byte for byte the one committed, so that neither changes without the
other. The screenshots are not among them: they need a display and are retaken by
hand (tools/screenshots.sh).

    python3 tools/check_generated_files.py COLLATION_TABLE_TOOL

COLLATION_TABLE_TOOL is the built aerotally-collation-table.
"""

import subprocess
import sys
import tempfile
from pathlib import Path

TREE = Path(__file__).resolve().parent.parent
# Each writes into the tree named on its command line.
GENERATORS = ["make_language_files.py", "make_readmes.py", "make_pictures.py"]
COLLATION_TABLE = Path("platform") / "cp1252_root_collation_table_posix.cpp"


def generate(into, collation_tool):
    for generator in GENERATORS:
        subprocess.run([sys.executable, str(TREE / "tools" / generator), str(into)], check=True)
    (into / COLLATION_TABLE).parent.mkdir(parents=True)
    with open(into / COLLATION_TABLE, "wb") as table:
        subprocess.run([collation_tool], stdout=table, check=True)


def main():
    with tempfile.TemporaryDirectory() as scratch:
        into = Path(scratch)
        generate(into, sys.argv[1])
        written = sorted(path.relative_to(into) for path in into.rglob("*") if path.is_file())
        differing = [path for path in written
                     if not (TREE / path).is_file() or (TREE / path).read_bytes() != (into / path).read_bytes()]
    for path in differing:
        print(f"{path}: its generator writes it otherwise than it is committed")
    print(f"{len(written)} generated files, {len(differing)} differing")
    return 1 if differing or not written else 0


if __name__ == "__main__":
    sys.exit(main())
