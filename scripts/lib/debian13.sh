# A Debian 13 (trixie) system in a folder, for running the test command on the
# next release from a Debian 12 machine. Made once with debootstrap from
# Debian's archive and reused; the project's tree is copied in before each run.
# Sourced by scripts/test.sh; needs root (or sudo) for debootstrap, unshare,
# mount and chroot. Usage:
#   debian13_prepare DIR            make the system if it is not there, copy the tree in
#   debian13_install DIR PACKAGE... install packages in it
#   debian13_run DIR COMMAND...     run a command in the tree inside it
# Each run mounts /proc, /sys, /dev, /dev/pts and /dev/shm in a mount namespace
# of its own, so the mounts go with its last process, however it ends, and two
# runs never undo each other's. They are fresh file systems, never binds of the
# host's: nothing outside the folder can be reached through them.

debian13_mirror="${DEBIAN13_MIRROR:-http://deb.debian.org/debian}"
debian13_tree=/work/effectmaten  # the project's tree inside the system

debian13_sudo() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Every mount point under DIR, deepest first.
debian13_mounts() {
    local dir
    dir="$(realpath -m "$1")"
    awk -v dir="$dir" '$2 == dir || index($2, dir "/") == 1 { print $2 }' /proc/mounts | sort -r
}

# Mounts left by a run that was not in a namespace of its own (an older script's), undone before
# the folder is removed or mounted again.
debian13_unmount() {
    local point
    for point in $(debian13_mounts "$1"); do
        debian13_sudo umount "$point" 2>/dev/null || debian13_sudo umount -l "$point"
    done
}

# Inside the run's own mount namespace, over whatever it inherited there.
debian13_mount() {
    local dir="$1"
    debian13_unmount "$dir"
    debian13_sudo mount -t proc proc "$dir/proc"
    debian13_sudo mount -t sysfs sysfs "$dir/sys"
    # A private /dev with the nodes that programs open, pseudo-terminals of its
    # own and shared memory for Xvfb, weston, wine and Chromium.
    debian13_sudo mount -t tmpfs -o mode=0755,nosuid dev "$dir/dev"
    local node
    for node in "null 1 3" "zero 1 5" "full 1 7" "random 1 8" "urandom 1 9" "tty 5 0"; do
        set -- $node
        debian13_sudo mknod -m 0666 "$dir/dev/$1" c "$2" "$3"
    done
    debian13_sudo mkdir -p "$dir/dev/pts" "$dir/dev/shm"
    debian13_sudo mount -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts "$dir/dev/pts"
    debian13_sudo ln -sf pts/ptmx "$dir/dev/ptmx"
    debian13_sudo mount -t tmpfs -o mode=1777,nosuid,nodev shm "$dir/dev/shm"
    debian13_sudo ln -sf /proc/self/fd "$dir/dev/fd"
    debian13_sudo ln -sf /proc/self/fd/0 "$dir/dev/stdin"
    debian13_sudo ln -sf /proc/self/fd/1 "$dir/dev/stdout"
    debian13_sudo ln -sf /proc/self/fd/2 "$dir/dev/stderr"
}

debian13_prepare() {
    local dir="$1"
    if [ ! -f "$dir/.complete" ]; then
        debian13_unmount "$dir"
        debian13_sudo rm -rf "$dir"
        mkdir -p "$(dirname "$dir")"
        echo "Making a Debian 13 system in $dir" >&2
        debian13_sudo debootstrap --variant=minbase trixie "$dir" "$debian13_mirror" >&2
        debian13_sudo touch "$dir/.complete"
    fi
    # What the host knows that a fresh system lacks: its name servers and the
    # certificates it trusts for the package registries (npm reads them from
    # NODE_EXTRA_CA_CERTS). The accessibility bus needs a machine id.
    debian13_sudo cp -L /etc/resolv.conf "$dir/etc/resolv.conf"
    debian13_sudo cp /etc/ssl/certs/ca-certificates.crt "$dir/etc/host-ca-certificates.crt"
    [ -s "$dir/etc/machine-id" ] ||
        cat /proc/sys/kernel/random/uuid | tr -d '-' | debian13_sudo tee "$dir/etc/machine-id" >/dev/null

    # The tree as it is here, committed or not, beside the builds of earlier runs.
    debian13_sudo mkdir -p "$dir$debian13_tree"
    debian13_sudo find "$dir$debian13_tree" -mindepth 1 -maxdepth 1 ! -name build -exec rm -rf {} +
    (cd "$root" && git ls-files -z --cached --others --exclude-standard |
        tar --null -T - -cf - --ignore-failed-read) |
        debian13_sudo tar -xf - -C "$dir$debian13_tree"
}

debian13_run() {
    local dir="$1"
    shift
    debian13_sudo unshare --mount --propagation private /bin/bash -c '
        set -e
        source "$0"
        debian13_mount "$1"
        set +e
        debian13_chroot "$@"' "${BASH_SOURCE[0]}" "$dir" "$@"
}

debian13_chroot() {
    local dir="$1"
    shift
    chroot "$dir" /usr/bin/env -i \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" CI="${CI:-1}" \
        NODE_EXTRA_CA_CERTS=/etc/host-ca-certificates.crt \
        FUZZ_SECONDS="${FUZZ_SECONDS:-60}" \
        /bin/bash -c 'cd "$0" && exec "$@"' "$debian13_tree" "$@"
}

debian13_install() {
    local dir="$1"
    shift
    debian13_run "$dir" bash -c 'source scripts/lib/packages.sh && ensure_packages "$@"' \
        ensure "$@"
}
