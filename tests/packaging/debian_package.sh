#!/usr/bin/env bash
# The Debian package builds (cpack -G DEB) with the installed files under /usr, its binaries
# stripped, and a dependency line that names the libraries the program links and the Qt
# plugins it loads: debian_package.sh <build folder>.
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/korva-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
id=example.quorvane.korva
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

if ! (cd "$work" && cpack -G DEB -B "$work" --config "$build/CPackConfig.cmake") >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    exit 1
fi
debs=("$work"/korva_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || { echo "FAIL: no package korva_*.deb" >&2; exit 1; }

# Qt, SQLite, curl, hunspell, zip and SANE from the linked libraries; ODBC and SQLite through
# Qt's database drivers.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6webenginecore6 libqt6sql6 libsqlite3-0 libcurl4 \
    libhunspell-1.7-0 libzip4 libsane1 libqt6sql6-odbc libqt6sql6-sqlite libqt6svg6; do
    grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends does not name $package: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = korva ] || fail "the package's name"

dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents.txt"
for path in ./usr/bin/korva ./usr/lib/korva/libkorva_lib.so ./usr/share/korva/Texts/main_eng.txt \
    ./usr/share/korva/KORVA/example.korva ./usr/share/korva/KORVA/help/index.htm \
    ./usr/share/applications/$id.desktop ./usr/share/metainfo/$id.metainfo.xml \
    ./usr/share/mime/packages/$id.xml ./usr/share/icons/hicolor/16x16/apps/$id.png \
    ./usr/share/icons/hicolor/scalable/apps/$id.svg; do
    grep -qxF "$path" "$work/contents.txt" || fail "the package lacks $path"
done
dpkg-deb -x "$deb" "$work/root"
for binary in "$work/root/usr/bin/korva" "$work/root"/usr/lib/korva/*.so; do
    file -b "$binary" | grep -q ', stripped' || fail "${binary#"$work/root"} is not stripped"
done

if ((failures)); then
    echo "$failures failed" >&2
    exit 1
fi
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes, Depends: $depends"
