# The files an install puts in place, one path a line relative to the prefix, sorted: what
# install_tree.sh finds in the installed tree and debian_package.sh in the package (under usr/).
# Usage (sourced): expected_files SOURCE_DIR LIBDIR [package]
#   LIBDIR: the library folder relative to the prefix (lib, or lib/x86_64-linux-gnu for /usr);
#   package: with the files only the Debian package carries.
# shellcheck shell=bash
expected_files() {
    local source_dir=$1 libdir=$2 size skin
    local files=(
        bin/pivella
        bin/pivella-keys
        "$libdir/pivella/libpivella-print.so"
        share/applications/org.example.pivella.desktop
        share/man/man1/pivella-keys.1.gz
        share/man/man1/pivella.1.gz
        share/metainfo/org.example.pivella.metainfo.xml
        share/pivella/Help/Pivella.rtf
        share/icons/hicolor/scalable/apps/pivella.svg
    )
    for size in 16 22 24 32 48 64 128 256; do
        files+=("share/icons/hicolor/${size}x${size}/apps/pivella.png")
    done
    for skin in "$source_dir"/ui/resources/AppSkins/*.skn; do
        files+=("share/pivella/AppSkins/$(basename "$skin")")
    done
    if [ "${3:-}" = package ]; then
        files+=(share/doc/pivella/changelog.gz share/doc/pivella/copyright
                share/lintian/overrides/pivella)
    fi
    printf '%s\n' "${files[@]}" | sort
}
