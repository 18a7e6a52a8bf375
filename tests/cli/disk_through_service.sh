#!/usr/bin/env bash
# A disk that a user without privileges may not open is asked of the system's disk service
# (udisks2) instead: refused with the service's answer while polkit's rules say no, and digested
# whole, by pondmark-cli disk and by the disk window, once a rule lets that user open disks. The
# services are the real ones: where the system bus has no udisks2, the test starts a bus of its own
# (with the system bus's configuration), udev where it does not run, polkitd and udisksd; it stops
# only what it started, removes its rule and detaches its loop device. Needs root, a free loop
# device and the services' programs; exits 77 (skipped), saying why, without them.
#   disk_through_service.sh PONDMARK-CLI DISK-WINDOW-ON-DEVICE
set -euo pipefail
cli=$1
window=$2
skip() {
    echo "skipped: $*"
    exit 77
}
[ "$(id -u)" -eq 0 ] || skip "needs root, to attach a loop device and start the services"
udevd=/lib/systemd/systemd-udevd
polkitd=/usr/lib/polkit-1/polkitd
udisksd=/usr/libexec/udisks2/udisksd
for program in dbus-daemon dbus-send losetup setpriv unshare udevadm "$udevd" "$polkitd" "$udisksd"; do
    command -v "$program" >/dev/null || skip "$program is not installed"
done
[ -d /etc/polkit-1/rules.d ] || skip "polkit has no /etc/polkit-1/rules.d"
# The runs without privileges get mounts of their own (see as_nobody).
unshare --mount --propagation private true 2>/dev/null ||
    skip "no mount namespace of its own can be made here (in a chroot, / must be a mount point)"

work=$(mktemp -d)
chmod 755 "$work"
device=""
rule=""
started=()
cleanup() {
    [ -n "$rule" ] && rm -f "$rule"
    local pid
    for pid in "${started[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    # Gone before the next test looks for them.
    for pid in "${started[@]}"; do
        for _ in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
    done
    [ -n "$device" ] && losetup -d "$device"
    rm -rf "$work"
}
trap cleanup EXIT

# Whether the command succeeds within ten seconds.
await() {
    for _ in $(seq 50); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.2
    done
    return 1
}
has_owner() {
    dbus-send --system --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$1" | grep -q "boolean true"
}

# udisks2 on the system's own bus serves the test as it serves users; without it, the test's own.
if ! has_owner org.freedesktop.UDisks2 >/dev/null 2>&1; then
    export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/bus"
    pid=$(dbus-daemon --config-file=/usr/share/dbus-1/system.conf --address="$DBUS_SYSTEM_BUS_ADDRESS" --nopidfile \
        --fork --print-pid 2>"$work/bus.log") || skip "the bus did not start: $(cat "$work/bus.log")"
    started+=("$pid")
    if ! udevadm control --ping >/dev/null 2>&1; then
        "$udevd" >"$work/udevd.log" 2>&1 &
        started+=("$!")
        await udevadm control --ping || skip "systemd-udevd did not start: $(cat "$work/udevd.log")"
    fi
    # Started here, not by the bus when first asked for, so that the test knows what to stop.
    "$polkitd" --no-debug >"$work/polkitd.log" 2>&1 &
    started+=("$!")
    await has_owner org.freedesktop.PolicyKit1 || skip "polkitd did not start: $(cat "$work/polkitd.log")"
    "$udisksd" >"$work/udisksd.log" 2>&1 &
    started+=("$!")
    await has_owner org.freedesktop.UDisks2 || skip "udisksd did not start: $(cat "$work/udisksd.log")"
fi

image="$work/disk.img"
head -c $((5 * 65536 + 512 * 3)) /dev/urandom >"$image"
device=$(losetup --find --show "$image" 2>/dev/null) || skip "no free loop device"
udevadm trigger --action=change "$device"
udevadm settle --timeout=30
await dbus-send --system --print-reply --dest=org.freedesktop.UDisks2 \
    "/org/freedesktop/UDisks2/block_devices/${device#/dev/}" org.freedesktop.DBus.Properties.Get \
    string:org.freedesktop.UDisks2.Block string:Device || skip "udisks2 does not know $device"
digest=$(sha1sum "$image" | awk '{ print toupper($1) }')

mkdir -p "$work/bin" "$work/home" "$work/host-dev" "$work/sys/block" "$work/sys/devices"
cp "$cli" "$window" "$work/bin/"
chown 65534:65534 "$work/home"
# As nobody, with a /dev of its own: the system may keep /dev and /sys from users (this one's
# may be 700), so the user's /dev holds the few nodes a program needs and the loop device's node,
# all as the system made them, and the disks are listed below $work/sys/block.
as_nobody() {
    unshare --mount --propagation private -- bash -c '
        set -e
        work=$1 node=${2#/dev/}
        shift 2
        mount --bind /dev "$work/host-dev"
        mount -t tmpfs -o mode=755 pondmark-dev /dev
        for name in null zero random urandom "$node"; do
            touch "/dev/$name"
            mount --bind "$work/host-dev/$name" "/dev/$name"
        done
        mount --bind /sys/block "$work/sys/block"
        mount --bind /sys/devices "$work/sys/devices"
        exec setpriv --reuid=65534 --regid=65534 --clear-groups -- env HOME="$work/home" QT_QPA_PLATFORM=offscreen "$@"
    ' as_nobody "$work" "$device" "$@"
}
run_cli() { as_nobody "$work/bin/$(basename "$cli")" disk "$device"; }
run_window() { as_nobody "$work/bin/$(basename "$window")" "$device" "$work/sys/block"; }

failures=0
fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}
before=$(sha1sum <"$image")

refusal="\"$device\" cannot be read: Permission denied, and the disk service refused it: Not authorized to perform \
operation. To hash a disk, run as root, join the disk group, or ask the administrator for a polkit rule allowing \
org.freedesktop.udisks2.open-device"
status=0
run_cli >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 2 ] || fail "disk $device without a rule: exit $status"
[ ! -s "$work/out" ] || fail "disk $device without a rule printed: $(cat "$work/out")"
[ "$(cat "$work/err")" = "pondmark-cli: $refusal" ] || fail "disk $device without a rule: $(cat "$work/err")"
run_window >"$work/out" 2>"$work/err" || fail "the window without a rule: exit $?: $(cat "$work/err")"
printf 'digest: ...\nerror: %s\n' "$refusal" | cmp -s - "$work/out" ||
    fail "the window without a rule showed: $(cat "$work/out")"

rule=/etc/polkit-1/rules.d/49-pondmark-test-$$.rules
cat >"$rule" <<'EOF'
polkit.addRule(function(action, subject) {
    if (action.id.indexOf("org.freedesktop.udisks2.open-device") == 0 && subject.user == "nobody")
        return polkit.Result.YES;
});
EOF
chmod 644 "$rule"
# polkitd reads its rules again when they change.
await run_cli || fail "disk $device is still refused with the rule"
run_cli >"$work/out" 2>"$work/err" || fail "disk $device with the rule: exit $?: $(cat "$work/err")"
grep -qx "Computed Hash: $digest" "$work/out" || fail "disk $device with the rule: $(cat "$work/out"), sha1sum $digest"
grep -qx "Disk Size: 321.5 KiB , 329216 bytes." "$work/out" || fail "size of $device: $(cat "$work/out")"
run_window >"$work/out" 2>"$work/err" || fail "the window with the rule: exit $?: $(cat "$work/err")"
[ "$(cat "$work/out")" = "digest: $digest" ] || fail "the window with the rule showed: $(cat "$work/out"), sha1sum $digest"

[ "$(sha1sum <"$image")" = "$before" ] || fail "the disk changed"
[ "$failures" -eq 0 ] && echo "a disk refused, then read through the disk service"
exit $((failures > 0))
