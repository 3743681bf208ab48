#!/usr/bin/env bash
# Makes the Debian package of the build tree with CPack, as scripts/package does (the package's
# program is built with the tree: dist/CMakeLists.txt), and inspects it: its files, its control
# fields and dependencies, and lintian's verdict (overrides are in dist/lintian-overrides, each
# with its reason).
# Usage: debian_package.sh SOURCE_DIR BUILD_DIR OUTPUT_DIR
set -euo pipefail
source_dir=$1
build=$2
out=$3
source "$(dirname "$0")/expected_files.sh"
rm -rf "$out"
mkdir -p "$out"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out.log" 2>&1 \
    || { tail -40 "$out.log"; exit 1; }
deb=$(ls "$out"/pivella_*_amd64.deb)
status=0

contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}' | sed 's|^\./||' | grep -v '/$' | sort)
diff -u <(expected_files "$source_dir" lib/x86_64-linux-gnu package | sed 's|^|usr/|') \
        <(echo "$contents") \
    || { echo "FAIL: the package's files differ from the expected list"; status=1; }

# The program looks for its print module in the folder the package puts it in (the library
# folder is compiled into the program as UTF-16 text).
unpacked=$(mktemp -d)
dpkg-deb --extract "$deb" "$unpacked"
texts=$(strings -el "$unpacked/usr/bin/pivella")
grep -qFx /usr/lib/x86_64-linux-gnu <<<"$texts" \
    || { echo "FAIL: the program does not look for its modules in /usr/lib/x86_64-linux-gnu/pivella"; status=1; }
rm -rf "$unpacked"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = pivella ] || { echo "FAIL: Package"; status=1; }
[ "$(field Architecture)" = amd64 ] || { echo "FAIL: Architecture"; status=1; }
[ "$(field Section)" = utils ] || { echo "FAIL: Section $(field Section)"; status=1; }
[ -n "$(field Maintainer)" ] || { echo "FAIL: no Maintainer"; status=1; }
depends=$(field Depends)
for needed in libqt6widgets6 libqt6printsupport6 libc6 libstdc++6 libquadmath0 fonts-liberation fonts-dejavu-core qt6-translations-l10n; do
    grep -q "\b$needed\b" <<<"$depends" || { echo "FAIL: Depends lacks $needed: $depends"; status=1; }
done
# Read whole before matching: grep -q stopping early would break dpkg-deb's pipe.
info=$(dpkg-deb --info "$deb")
grep -q '^ Description: desktop calculator' <<<"$info" \
    || { echo "FAIL: description"; echo "$info"; status=1; }

if command -v lintian >/dev/null; then
    rc=0
    out=$(lintian --fail-on error,warning "$deb" 2>&1) || rc=$?
    # lintian's own notice about running as root is not a finding
    out=$(grep -v '^running with root privileges' <<<"$out" || true)
    [ $rc -eq 0 ] || { echo "FAIL: lintian"; status=1; }
    [ -z "$out" ] || { echo "lintian says:"; echo "$out"; }
else
    echo "FAIL: lintian is not installed (scripts/install-deps installs it)"; status=1
fi
[ $status -eq 0 ] && echo "package as expected: $deb"
exit $status
