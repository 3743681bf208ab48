#!/usr/bin/env bash
# Builds the Debian package with scripts/package and inspects it: its files, its control
# fields and dependencies, and lintian's verdict (overrides are in dist/lintian-overrides,
# each with its reason).
# Usage: debian_package.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build=$2
"$source_dir/scripts/package" "$build" >"$build-package.log" 2>&1 || { tail -40 "$build-package.log"; exit 1; }
deb=$(ls "$build"/pivella_*_amd64.deb)
status=0

contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}' | sed 's|^\./||' | grep -v '/$' | sort)
expected=(
    usr/bin/pivella
    usr/bin/pivella-keys
    usr/lib/x86_64-linux-gnu/pivella/libpivella-print.so
    usr/share/applications/org.example.pivella.desktop
    usr/share/doc/pivella/changelog.gz
    usr/share/doc/pivella/copyright
    usr/share/icons/hicolor/scalable/apps/pivella.svg
    usr/share/man/man1/pivella-keys.1.gz
    usr/share/man/man1/pivella.1.gz
    usr/share/metainfo/org.example.pivella.metainfo.xml
    usr/share/pivella/Help/Pivella.rtf
    usr/share/lintian/overrides/pivella
)
for size in 16 22 24 32 48 64 128 256; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/pivella.png")
done
for skin in "$source_dir"/ui/resources/AppSkins/*.skn; do
    expected+=("usr/share/pivella/AppSkins/$(basename "$skin")")
done
diff -u <(printf '%s\n' "${expected[@]}" | sort) <(echo "$contents") \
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
