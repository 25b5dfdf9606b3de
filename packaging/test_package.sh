#!/bin/sh
# Builds the Debian package from the build tree BUILD, unpacks it into a scratch
# root below SCRATCH as dpkg would install it, and runs the installed command line
# program on the installed sample log; lintian must find no error in the package.
#   test_package.sh BUILD SCRATCH
set -eu
build=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch/root" "$scratch/home"

cpack --config "$build/CPackConfig.cmake" -B "$scratch" > "$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; exit 1; }
package=$(ls "$scratch"/aerotally_*_*.deb)
echo "package: $package"
dpkg-deb --field "$package" Package Version Architecture Depends
dpkg -x "$package" "$scratch/root"

installed=$scratch/root/usr
"$installed/bin/aerotally-cli" --version
"$installed/bin/aerotally-cli" tree "$installed/share/aerotally/sample.log" > "$scratch/tree.txt"
"$build/bin/aerotally-cli" tree "$build/bin/sample.log" > "$scratch/expected-tree.txt"
diff -u "$scratch/expected-tree.txt" "$scratch/tree.txt"
echo "tree of the installed sample: $(wc -l < "$scratch/tree.txt") lines, as from the build tree"

# Installed, the settings go to the user's configuration directory, never to bin/,
# and the language files come from share/aerotally/ (a missing one would be
# reported on stderr).
run_installed() {
  env -u XDG_CONFIG_HOME -u AEROTALLY_PROGRAM_DIR HOME="$scratch/home" WINEPREFIX="$scratch/no-wine" \
    "$installed/bin/aerotally-cli" "$@"
}
settings=$(run_installed settings --minutes 5)
test "$settings" = "$scratch/home/.config/aerotally/aerotally.ini" || { echo "settings written to: $settings"; exit 1; }
printf '[SPRACHE]\r\nSPRACHE=English\r\n' >> "$settings"
mkdir -p "$scratch/game"
: > "$scratch/game/il2.exe"
run_installed setup --game-dir "$scratch/game" 2> "$scratch/setup.err" > /dev/null
test ! -s "$scratch/setup.err" || { cat "$scratch/setup.err"; exit 1; }
grep -q '^TIMEWIDTH=5' "$settings"
test -s "$scratch/game/doaerotally"
test ! -e "$installed/bin/aerotally.ini"
echo "the installed program keeps its settings in $settings"

for file in share/applications/io.github.aerotally.aerotally.desktop share/metainfo/io.github.aerotally.aerotally.metainfo.xml \
            share/icons/hicolor/scalable/apps/aerotally.svg share/icons/hicolor/48x48/apps/aerotally.png \
            share/man/man1/aerotally.1.gz share/man/man1/aerotally-cli.1.gz; do
  test -s "$installed/$file" || { echo "missing in the package: /usr/$file"; exit 1; }
done

# lintian's errors fail the test; its warnings are shown.
lintian --fail-on error --tag-display-limit 0 "$package"
