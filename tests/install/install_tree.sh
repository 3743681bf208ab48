#!/usr/bin/env bash
# Installs the build tree with `cmake --install` into its install prefix (configured inside
# the tree: it is compiled into the program), compares the installed tree with the expected list
# and runs the freedesktop, AppStream and manual-page checkers on what was installed.
# Usage: install_tree.sh SOURCE_DIR BUILD_DIR PREFIX
set -euo pipefail
source_dir=$1
build=$2
prefix=$3
log="$build/tests/install/work/install.log"
source "$(dirname "$0")/expected_files.sh"

# What a test run before left there (its binary folder read-only) goes first.
[ -d "$prefix" ] && chmod -R u+w "$prefix"
rm -rf "$prefix"
cmake --install "$build" >"$log" 2>&1 || { cat "$log"; exit 1; }

status=0
diff -u <(expected_files "$source_dir" lib) \
        <(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort) \
    || { echo "FAIL: the installed tree differs from the expected list"; status=1; }
[ -x "$prefix/bin/pivella" ] && [ -x "$prefix/bin/pivella-keys" ] \
    || { echo "FAIL: the programs are not executable"; status=1; }

out=$(desktop-file-validate "$prefix/share/applications/org.example.pivella.desktop" 2>&1) \
    && [ -z "$out" ] || { echo "FAIL: desktop-file-validate: $out"; status=1; }
out=$(appstreamcli validate --no-net --pedantic \
        "$prefix/share/metainfo/org.example.pivella.metainfo.xml" 2>&1) \
    || { echo "FAIL: appstreamcli: $out"; status=1; }
for page in pivella pivella-keys; do
    out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l \
            "$prefix/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
    [ -z "$out" ] || { echo "FAIL: man --warnings $page: $out"; status=1; }
    out=$(zcat "$prefix/share/man/man1/$page.1.gz" | groff -ww -K utf8 -man -Tutf8 -z 2>&1)
    [ -z "$out" ] || { echo "FAIL: groff -ww $page: $out"; status=1; }
done
# The icon is a real picture at every size it claims.
for size in 16 22 24 32 48 64 128 256; do
    got=$(identify -format '%wx%h' "$prefix/share/icons/hicolor/${size}x${size}/apps/pivella.png")
    [ "$got" = "${size}x${size}" ] || { echo "FAIL: icon ${size}: $got"; status=1; }
done
# The print module lies in the library folder compiled into the program (its folders' texts are
# UTF-16 in the binary), and needs no executable bit.
# Read whole before matching: grep -q stopping early would break the pipe.
texts=$(strings -el "$prefix/bin/pivella")
grep -qFx "$prefix/lib" <<<"$texts" \
    || { echo "FAIL: the program does not look for its modules in $prefix/lib/pivella"; status=1; }
mode=$(stat -c %a "$prefix/lib/pivella/libpivella-print.so")
[ "$mode" = 644 ] || { echo "FAIL: print module mode $mode"; status=1; }
needed=$(readelf -d "$prefix/bin/pivella")
grep -q 'NEEDED.*libQt6PrintSupport' <<<"$needed" \
    && { echo "FAIL: the program links Qt Print Support at start"; status=1; }
# The installed engine runs.
got=$(echo "2 enter 3 +" | "$prefix/bin/pivella-keys" --rpn | sed -n 1p)
[ "$got" = "X: 5" ] || { echo "FAIL: pivella-keys: $got"; status=1; }
[ $status -eq 0 ] && echo "installed tree as expected"
exit $status
