#!/usr/bin/env bash
# Makes the Debian packages of a build configured for /usr (the release preset) with cpack and
# checks them: the files each must hold and must not, their dependencies (on Debian packages
# this machine has, the program and the development files on the libraries alone), ldconfig
# left to its trigger, no path of the build machine in an installed binary, and lintian with no
# error. scripts/check_fresh_machine.sh installs them into a clean Debian and uses them there.
#   tests/package/check_deb.sh <build folder>
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
source=$(cd "$(dirname "$0")/../.." && pwd)
here=$(mktemp -d /tmp/zel-deb.XXXXXX)
trap 'rm -rf "$here"' EXIT
fail() { echo "check_deb: $*" >&2; exit 1; }

prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
[ "$prefix" = /usr ] || fail "$build is configured for $prefix, not /usr (cmake --preset release)"
(cd "$build" && cpack -G DEB) >"$here/cpack.log" 2>&1 || { cat "$here/cpack.log" >&2; fail "cpack failed"; }
version=1.0.0-1
arch=$(dpkg --print-architecture)
lib=$build/libzel-editor1_${version}_$arch.deb
data=$build/zel-editor-data_${version}_all.deb
editor=$build/zel-editor_${version}_$arch.deb
dev=$build/zel-editor-dev_${version}_$arch.deb
for deb in "$lib" "$data" "$editor" "$dev"; do
    [ -f "$deb" ] || fail "no $deb"
done
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)

# has <package> <path pattern>...
has() {
    local deb=$1 listing
    shift
    listing=$(dpkg-deb -c "$deb" | awk '{print $6}')
    for pattern in "$@"; do
        grep -qx "\./usr/$pattern" <<<"$listing" || fail "$(basename "$deb") lacks /usr/$pattern"
    done
}
# lacks <package> <path pattern> <why>
lacks() {
    if dpkg-deb -c "$1" | awk '{print $6}' | grep -Eq "$2"; then
        fail "$(basename "$1") holds $3"
    fi
}
for deb in "$lib" "$data" "$editor" "$dev"; do
    package=$(dpkg-deb -f "$deb" Package)
    has "$deb" "share/doc/$package/copyright" "share/doc/$package/changelog.Debian.gz"
done
for name in zelImageDLL zeledit zeledit2 vyresrc; do
    has "$lib" "lib/$multiarch/lib$name\.so\.1" "lib/$multiarch/lib$name\.so\.1\.0\.0"
    has "$dev" "lib/$multiarch/lib$name\.so"
done
has "$data" 'share/zel-editor/templates/.*' 'share/zel-editor/libraries/.*'
has "$editor" bin/zel-editor share/man/man1/zel-editor.1.gz share/applications/zel-editor.desktop \
    share/icons/hicolor/scalable/apps/zel-editor.svg share/icons/hicolor/128x128/apps/zel-editor.png \
    share/zel-editor/manual/index.html 'share/zel-editor/faces/.*\.zel'
has "$dev" include/zel/imaging.h include/zel/imaging_export.h include/zel/face_engine.h \
    include/zel/zeledit_export.h include/zel/composition.h include/zel/composition_export.h \
    "lib/$multiarch/cmake/ZelEditor/ZelEditorConfig.cmake" \
    "lib/$multiarch/cmake/ZelEditor/ZelEditorConfigVersion.cmake" \
    "lib/$multiarch/pkgconfig/zelImageDLL.pc" "lib/$multiarch/pkgconfig/zeledit.pc" \
    "lib/$multiarch/pkgconfig/zeledit2.pc"
lacks "$dev" '\.so\.1' "a runtime library"
lacks "$editor" '\.so|/templates/|/libraries/' "the libraries or their data"
lacks "$lib" '/share/zel-editor/' "data"

# The Depends and Multi-Arch fields, and ldconfig run by its trigger alone: no maintainer
# script, so `apt remove` leaves nothing behind.
field() { dpkg-deb -f "$1" "$2"; }
depends_on() {
    grep -Eq "(^|, )$2( |,|$)" <<<"$(field "$1" Depends)" ||
        fail "$(basename "$1") does not depend on $2: $(field "$1" Depends)"
}
[ "$(field "$dev" Depends)" = "libzel-editor1 (= $version)" ] ||
    fail "zel-editor-dev depends on more than this libzel-editor1: $(field "$dev" Depends)"
for needed in 'libzel-editor1 \(= [^)]*\)' libqt6widgets6 libqt6printsupport6 'libstdc\+\+6' \
    xdg-utils fonts-liberation2; do
    depends_on "$editor" "$needed"
done
for needed in 'zel-editor-data \(= [^)]*\)' 'libmagick\+\+[^ ,]*' 'libstdc\+\+6'; do
    depends_on "$lib" "$needed"
done
for deb_multi in "$lib=same" "$dev=same" "$data=foreign" "$editor=foreign"; do
    [ "$(field "${deb_multi%=*}" Multi-Arch)" = "${deb_multi#*=}" ] ||
        fail "$(basename "${deb_multi%=*}") is not Multi-Arch: ${deb_multi#*=}"
done
for deb in "$lib" "$data" "$editor" "$dev"; do
    # Every dependency outside these packages names a package this machine has installed: the
    # machine that built them has everything they link.
    field "$deb" Depends | tr ',' '\n' | sed 's/([^)]*)//; s/ //g; /^$/d' |
        while read -r package; do
            case "$package" in libzel-editor1 | zel-editor-data) continue ;; esac
            dpkg-query -W "$package" >/dev/null 2>&1 ||
                fail "$(basename "$deb") depends on unknown $package"
        done
    mkdir "$here/control"
    dpkg-deb -e "$deb" "$here/control"
    scripts=$(cd "$here/control" && ls preinst postinst prerm postrm 2>/dev/null || true)
    [ -z "$scripts" ] || fail "$(basename "$deb") has maintainer scripts: $scripts"
    if [ "$deb" = "$lib" ]; then
        [ "$(cat "$here/control/triggers")" = "activate-noawait ldconfig" ] ||
            fail "libzel-editor1 does not leave ldconfig to its trigger"
        [ "$(grep -c ' libzel-editor1 (>= ' "$here/control/shlibs")" = 4 ] ||
            fail "libzel-editor1's shlibs do not name its four libraries"
    fi
    rm -r "$here/control"
done

# An installed binary names no folder of the machine that built it: it finds its data and
# libraries from where it lies.
for deb in "$lib" "$editor"; do
    dpkg-deb -x "$deb" "$here/root"
done
if grep -rlaF -e "$source" -e "$build" -e /usr/local "$here/root"; then
    fail "an installed binary above names the source or build folder, or /usr/local"
fi

lintian --fail-on error "$lib" "$data" "$editor" "$dev" || fail "lintian found errors"
echo "check_deb: $(cd "$build" && ls ./*_"$version"_*.deb | tr '\n' ' ')hold what they must"
