#!/usr/bin/env bash
# Installs the Debian packages with apt into the Debian it runs in, as root, and uses them from
# /usr: the development files bring the libraries and their data and no Qt; a program of its own
# builds against /usr with the CMake package and with pkg-config and makes a caricature
# (tests/consumer/run.sh); the program starts; apt remove leaves no package behind, not even its
# configuration for apt purge, and no file. Meant for a clean root: scripts/check_fresh_machine.sh
# runs it in one.
#   tests/package/check_install.sh <folder of the four .deb files>
set -euo pipefail
debs=$(cd "${1:?folder of the packages}" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
here=$(mktemp -d /tmp/zel-install.XXXXXX)
trap 'rm -rf "$here"' EXIT
fail() { echo "check_install: $*" >&2; exit 1; }
export DEBIAN_FRONTEND=noninteractive
apt() { apt-get -y -qq --no-install-recommends "$@" >"$here/apt.log" 2>&1 || { cat "$here/apt.log" >&2; fail "apt-get $*"; }; }
installed() { dpkg-query -W -f '${db:Status-Abbrev} ${Package}\n' | awk '$1 ~ /^.i/ {print $2}' | sort; }
kib() { dpkg-query -W -f '${Installed-Size}\n' "$@" | awk '{n += $1} END {print n}'; }
packages=(libzel-editor1 zel-editor-data zel-editor zel-editor-dev)
deb() { echo "$debs/$1"_*.deb; }

apt update
installed >"$here/before"
apt install "$(deb libzel-editor1)" "$(deb zel-editor-data)" "$(deb zel-editor-dev)"
installed >"$here/with-dev"
added=$(comm -13 "$here/before" "$here/with-dev")
echo "check_install: zel-editor-dev brings $(wc -l <<<"$added") packages," \
    "$(($(kib $added) / 1024)) MB:" $added
if grep -i qt <<<"$added"; then
    fail "zel-editor-dev brings the Qt packages above"
fi
ldconfig -p | grep -q 'libzeledit\.so\.1 ' || fail "ldconfig's trigger left the libraries unknown"

apt install cmake ninja-build g++ pkg-config
bash "$src/tests/consumer/run.sh" --prefix /usr

apt install "$(deb zel-editor)"
mkdir -m 700 "$here/work"
env -u ZEL_DATA_DIR ZEL_WORKDIR="$here/work" QT_QPA_PLATFORM=offscreen zel-editor \
    >"$here/editor.log" 2>&1 &
editor=$!
sleep 5
kill -0 "$editor" 2>/dev/null || fail "zel-editor ended at start: $(cat "$here/editor.log")"
kill "$editor"
wait "$editor" || true
if grep 'zel-editor:' "$here/editor.log"; then
    fail "zel-editor reported the above at start"
fi
echo "check_install: zel-editor started from /usr"

# Every file and folder of ours that the packages put in place.
for package in "${packages[@]}"; do
    dpkg-deb -c "$(deb "$package")" | awk '{print substr($6, 2)}'
done | grep -E 'zel|vyresrc' | sed 's#/$##' | sort -u >"$here/ours"
apt remove "${packages[@]}"
left=$(dpkg-query -W -f '${db:Status-Abbrev} ${Package}\n' "${packages[@]}" 2>/dev/null |
    grep -v '^un' || true)
[ -z "$left" ] || fail "apt remove left these packages behind: $left"
while read -r path; do
    if [ -e "$path" ] || [ -L "$path" ]; then
        fail "$path is left after apt remove"
    fi
done <"$here/ours"
ldconfig -p | grep -q 'libzeledit\.so' && fail "ldconfig still knows the removed libraries"
echo "check_install: the packages install, work from /usr and leave nothing when removed"
