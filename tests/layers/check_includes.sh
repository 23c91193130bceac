#!/usr/bin/env bash
# The layers' include rules, checked on the sources (run by CTest as "layers"):
#  - store/ and common/ include no header of mainwindow/ or platform/ui/, neither directly nor
#    through the headers they include (a window subsystem's routine is reached through a header
#    that declares it without widgets), and name no window class;
#  - common/ includes nothing above it: only common/ and platform libraries other than ui/;
#  - a platform library includes no subsystem folder: only platform/ and the conversion
#    library's headers of common/ (those listed in korva_common_includes).
# Usage: check_includes.sh <src folder>. Prints every breach and fails when there is one.
set -euo pipefail
src=${1:?usage: check_includes.sh <src folder>}
cd "$src"

failures=0
breach() {
    echo "$1"
    failures=$((failures + 1))
}

# The project headers a file includes, as paths from src/.
includes_of() {
    sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$1"
}

window_header() {
    case $1 in mainwindow/* | platform/ui/*) return 0 ;; *) return 1 ;; esac
}

# Store and common: no window header, followed through the headers they include.
declare -A reaches # header -> the chain to the window header it leads to ("" for none)
window_reached() { # header: sets $chain to the chain from it to a window header, "" if none
    local header=$1 found="" inc
    if [[ -v reaches[$header] ]]; then
        chain=${reaches[$header]}
        return
    fi
    reaches[$header]="" # a header being followed leads nowhere new (include cycles)
    if [ -f "$header" ]; then
        for inc in $(includes_of "$header"); do
            if window_header "$inc"; then
                found=$inc
                break
            fi
            window_reached "$inc"
            if [ -n "$chain" ]; then
                found="$inc -> $chain"
                break
            fi
        done
    fi
    reaches[$header]=$found
    chain=$found
}

for file in store/*.h store/*.cpp common/*.h common/*.cpp; do
    for inc in $(includes_of "$file"); do
        if window_header "$inc"; then
            breach "$file includes the window header $inc"
        else
            window_reached "$inc"
            [ -z "$chain" ] || breach "$file reaches a window header: $inc -> $chain"
        fi
    done
    if grep -n '\bMainForm\b' "$file" >/dev/null; then
        breach "$file names the main window's class"
    fi
done

for file in common/*.h common/*.cpp; do
    for inc in $(includes_of "$file"); do
        case $inc in
        common/* | platform/engine/* | platform/vbscript/* | platform/winapi/*) ;;
        *) breach "$file includes $inc, above common/" ;;
        esac
    done
done

# Platform libraries: their own and other platform folders, and the conversion headers.
conv=" $(sed -n '/^korva_common_includes(korva_conv/,/^)/p' common/CMakeLists.txt | sed -n 's/^[[:space:]]*\([A-Za-z0-9_]*\.h\)$/\1/p' | tr '\n' ' ') "
[ "$conv" != "  " ] || breach "common/CMakeLists.txt: no headers listed for korva_conv"
while IFS= read -r -d '' file; do
    for inc in $(includes_of "$file"); do
        case $inc in
        platform/*) ;;
        common/*) [[ $conv == *" ${inc#common/} "* ]] || breach "$file includes $inc, not a conversion header" ;;
        */*) breach "$file includes the subsystem header $inc" ;;
        esac
    done
done < <(find platform -name '*.h' -print0 -o -name '*.cpp' -print0)

if [ "$failures" -gt 0 ]; then
    echo "$failures include rule(s) broken"
    exit 1
fi
echo "include rules kept"
