#!/usr/bin/env bash
# Checks that a fresh Debian builds and packages the project with nothing but what the project's
# own files install, and that the packages work on a Debian that has nothing else:
# - a minimal root of this machine's Debian release (mmdebstrap --variant=minbase, from the
#   package sources apt uses here) gets a clean clone of this repository's HEAD, runs
#   scripts/setup.sh, builds the release preset, makes the packages and checks them
#   (tests/package/check_deb.sh);
# - a second minimal root installs them with apt and uses them from /usr
#   (tests/package/check_install.sh).
# mmdebstrap's unshare mode: as root it needs nothing more, and the roots' mounts live in a mount
# namespace of their own, gone with it whatever ends the check; as another user it needs
# user namespaces and subordinate ids (uidmap, and the user in /etc/subuid and /etc/subgid).
# The roots are made in a private folder that is removed on every way out.
#   scripts/check_fresh_machine.sh
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
bash "$src/scripts/setup.sh"

work=$(mktemp -d /tmp/zel-fresh.XXXXXX)
child=
cleanup() {
    if [ -n "$child" ]; then
        # mmdebstrap, its hooks and all they started make one process group: stop it all, not
        # only mmdebstrap, which would wait for the hook running in the root to finish first.
        kill -TERM -- "-$child" 2>/dev/null || true
        for _ in $(seq 1 60); do
            kill -0 "$child" 2>/dev/null || break
            sleep 1
        done
        kill -KILL -- "-$child" 2>/dev/null || true
        wait "$child" 2>/dev/null || true
    fi
    # The roots' mounts were never in this namespace: nothing under the folder is mounted here.
    if ! rm -rf --one-file-system "$work" 2>/dev/null && [ "$(id -u)" -ne 0 ]; then
        # Files of the root's own users belong to subordinate ids outside the namespace.
        mmdebstrap --unshare-helper rm -rf --one-file-system "$work"
    fi
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
fail() { echo "check_fresh_machine: $*" >&2; exit 1; }

# The package sources apt uses here, as they are.
sources=()
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -s "$file" ] && sources+=("$file")
done
[ ${#sources[@]} -gt 0 ] || fail "apt has no package sources here"
release=$(. /etc/os-release && echo "$VERSION_CODENAME")

# A clean clone: what is committed, nothing of this working tree's builds.
git clone --quiet --no-local "$src" "$work/zel-editor"
clean_env="env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8"

# root <name> <what it does> <mmdebstrap hook option>...: a minimal root that runs the hooks,
# then is removed. Its output is kept for a failure; the checks' own lines are shown.
root() {
    local name=$1 what=$2 started=$SECONDS
    shift 2
    echo "check_fresh_machine: $what"
    mkdir "$work/tmp-$name"
    TMPDIR=$work/tmp-$name setsid mmdebstrap --mode=unshare --variant=minbase --format=null \
        "$@" "$release" /dev/null "${sources[@]}" >"$work/$name.log" 2>&1 &
    child=$!
    wait "$child" || { tail -n 80 "$work/$name.log" >&2; fail "$what failed (output above)"; }
    child=
    grep -E '^(check_deb|check_install|consumer|caricature|[EW]: [a-z0-9.+-]+):' "$work/$name.log" || true
    echo "check_fresh_machine: $what took $((SECONDS - started)) s"
}

root build "building the packages in a fresh Debian" \
    --customize-hook="copy-in $work/zel-editor /root" \
    --customize-hook="chroot \"\$1\" $clean_env bash -euo pipefail -c '
        cd /root/zel-editor
        bash scripts/setup.sh
        cmake --preset release
        cmake --build --preset release -j \"\$(nproc)\"
        bash tests/package/check_deb.sh build/release
        mkdir /root/debs
        mv build/release/*.deb /root/debs/'" \
    --customize-hook="copy-out /root/debs $work"
[ "$(find "$work/debs" -name '*.deb' | wc -l)" = 4 ] || fail "the fresh Debian made no four packages"

root install "installing them in another" \
    --customize-hook="copy-in $work/zel-editor $work/debs /root" \
    --customize-hook="chroot \"\$1\" $clean_env bash /root/zel-editor/tests/package/check_install.sh /root/debs"
echo "check_fresh_machine: a fresh Debian builds the packages, and they install and work"
