#!/usr/bin/env bash
# The program installed into a temporary prefix (cmake --install) runs from there alone, and the
# desktop knows it: installed_program.sh <build folder> <source folder>.
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/korva-installed.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
id=example.quorvane.korva
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

cmake --install "$build" --prefix "$prefix" >"$work/install.log"
touch "$work/installed"

# --- The program and its libraries find each other in the prefix, through their run paths.
runpath() { readelf -d "$1" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]$/\1/p'; }
# shellcheck disable=SC2016 # the run paths hold "$ORIGIN" itself, for the loader to expand
[ "$(runpath "$prefix/bin/korva")" = '$ORIGIN/../lib/korva' ] || fail "run path of bin/korva: '$(runpath "$prefix/bin/korva")'"
shopt -s nullglob
for library in "$prefix"/lib/korva/*.so; do
    # shellcheck disable=SC2016
    [ "$(runpath "$library")" = '$ORIGIN' ] || fail "run path of ${library#"$prefix"/}: '$(runpath "$library")'"
done
ldd "$prefix/bin/korva" >"$work/ldd.txt"
grep -q 'not found' "$work/ldd.txt" && fail "libraries not found: $(grep 'not found' "$work/ldd.txt")"
while read -r name _ path _; do
    case $name in libkorva_*) [ "$(realpath "$path")" = "$prefix/lib/korva/$name" ] || fail "$name loads from $path" ;; esac
done <"$work/ldd.txt"

# --- Started with a clean environment (no KORVA_HOME, no build tree on any path, its own data
# folders), the program finds its folder from its own place: the user's folder receives the
# example databases, "-test " opens a database and says OK, and it reads its files from the
# prefix and none from the build or source trees.
mkdir -p "$work/home" "$work/data" "$work/tmp" "$work/work"
mkdir -m 0700 "$work/run"
run() {
    # A sanitizer build's settings pass (scripts/test-sanitizers).
    local sanitizers=()
    [ -z "${ASAN_OPTIONS:-}" ] || sanitizers+=("ASAN_OPTIONS=$ASAN_OPTIONS")
    [ -z "${UBSAN_OPTIONS:-}" ] || sanitizers+=("UBSAN_OPTIONS=$UBSAN_OPTIONS")
    (cd "$work/work" && env -i PATH=/usr/bin:/bin HOME="$work/home" LANG=C.UTF-8 \
        XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home/.config" \
        TMPDIR="$work/tmp" QT_QPA_PLATFORM=offscreen "${sanitizers[@]}" \
        strace -f -qq -e trace=open,openat,stat,newfstatat,statx,access -e signal=none -o "$work/files.txt" \
        "$prefix/bin/korva" "$@" "-test ")
}
result() { sed -n "$1p" "$work"/data/*/korva_test_res.txt 2>/dev/null; }
opened_under() { grep -F "\"$1" "$work/files.txt" | grep -v ' = -1 ' | grep -c . || true; }
check_run() {
    local database=$1
    rm -f "$work"/data/*/korva_test_res.txt
    run "$database" || fail "the run on $database ended with $?"
    [ "$(result 1)" = "$database" ] || fail "the test result names '$(result 1)', not $database"
    [ "$(result 5)" = OK ] || fail "the test result on $database: '$(result 5)'"
    for tree in "$build" "$source"; do
        [ "$(opened_under "$tree/")" = 0 ] || fail "the run on $database reads from $tree: $(grep -F "\"$tree/" "$work/files.txt" | head -3)"
    done
    for file in Texts/main_eng.txt data/keys.dat icons/AAA.svg; do
        [ "$(opened_under "$prefix/share/korva/$file")" != 0 ] || fail "the run on $database did not read share/korva/$file"
    done
}
cp "$prefix/share/korva/KORVA/empty.korva" "$work/work/stock.korva"
check_run "$work/work/stock.korva"
user=("$work"/data/*/)
for name in example.korva demo.korva templates.dat options.ini; do
    [ -f "${user[0]}$name" ] || fail "the user's folder did not receive $name"
done
check_run "${user[0]}example.korva"
# The help pages the program shows are the ones written into its folder.
for page in KORVA/help/index.htm KORVA/help/reports.htm; do
    cmp -s "$build/program/$page" "$prefix/share/korva/$page" || fail "share/korva/$page is not the build's"
done
# Installed read-only for everyone: a run writes nothing into the prefix.
changed=$(find "$prefix" -newer "$work/installed" -print)
[ -z "$changed" ] || fail "the runs changed files in the prefix: $changed"

# --- The desktop's files are valid.
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$work/appstream.txt" ||
    fail "appstreamcli validate: $(cat "$work/appstream.txt")"
for size in 16 22 24 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x$size/apps/$id.png
    file -b "$icon" | grep -q "^PNG image data, $size x $size," || fail "icon ${size}x$size: $(file -b "$icon")"
done
cmp -s "$source/program/icons/AAA.svg" "$prefix/share/icons/hicolor/scalable/apps/$id.svg" || fail "the scalable icon"

# --- With the prefix's share folder as the user's data folder, the desktop knows the file type,
# by name and by content, and opens it with the program. Other SQLite files keep their type.
export XDG_DATA_HOME=$prefix/share XDG_DATA_DIRS=/usr/share XDG_CONFIG_HOME=$work/config XDG_CONFIG_DIRS=$work/config
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID
update-mime-database "$prefix/share/mime"
update-desktop-database "$prefix/share/applications"
cd "$work"
cp work/stock.korva x.korva
cp work/stock.korva stock-without-extension
sqlite3 plain-sqlite "CREATE TABLE t(x)"
echo "not a database" >notes.korva
for case in "x.korva application/x-korva" "notes.korva application/x-korva" \
    "stock-without-extension application/x-korva" "plain-sqlite application/vnd.sqlite3"; do
    read -r name expected <<<"$case"
    answer=$(xdg-mime query filetype "$name")
    [ "$answer" = "$expected" ] || fail "xdg-mime query filetype $name: '$answer', not $expected"
done
answer=$(xdg-mime query default application/x-korva)
[ "$answer" = "$id.desktop" ] || fail "xdg-mime query default application/x-korva: '$answer'"
grep -qx "application/x-korva:$id" "$prefix/share/mime/icons" || fail "the file type's icon"

if ((failures)); then
    echo "$failures failed" >&2
    exit 1
fi
echo "the installed program runs from $prefix alone"
