#!/usr/bin/env bash
# Checks the installed udev rule with udev's own matching: `udevadm test` runs on an emulated
# device tree (umockdev) for each kind of hidraw node, and only the keyboard's command interface
# of release 1.00 may be given to the user at the seat (tag "uaccess").
set -euo pipefail

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A USB device with one HID interface and its hidraw node.
describe() {
  local vendor="$1" product="$2" release="$3" protocol="$4"
  cat <<EOF
P: /devices/pci0000:00/usb1/1-1
N: bus/usb/001/002
E: SUBSYSTEM=usb
E: DEVTYPE=usb_device
A: idVendor=$vendor
A: idProduct=$product
A: bcdDevice=$release

P: /devices/pci0000:00/usb1/1-1/1-1:1.0
E: SUBSYSTEM=usb
E: DEVTYPE=usb_interface
A: bInterfaceClass=03
A: bInterfaceSubClass=00
A: bInterfaceProtocol=$protocol

P: /devices/pci0000:00/usb1/1-1/1-1:1.0/0003:${vendor^^}:${product^^}.0001
E: SUBSYSTEM=hid

P: /devices/pci0000:00/usb1/1-1/1-1:1.0/0003:${vendor^^}:${product^^}.0001/hidraw/hidraw0
N: hidraw0
E: SUBSYSTEM=hidraw
E: DEVNAME=/dev/hidraw0
EOF
}

# vendor product release protocol | expected | what
cases=(
  "bcc4 1050 0100 00|yes|the keyboard's command interface"
  "bcc4 1050 0100 01|no|the keyboard's boot keyboard (typing) interface"
  "bcc4 1050 0100 02|no|the keyboard's boot mouse interface"
  "bcc4 1050 0101 00|no|another release of the keyboard"
  "bcc4 1051 0100 00|no|another product of the vendor"
  "1234 1050 0100 00|no|another vendor's device"
)

failed=0
for entry in "${cases[@]}"; do
  IFS='|' read -r ids expected what <<<"$entry"
  # shellcheck disable=SC2086
  describe $ids >"$work/device.umockdev"
  tags="$(umockdev-run -d "$work/device.umockdev" -- \
    udevadm test --action=add /sys/class/hidraw/hidraw0 2>/dev/null | sed -n 's/^CURRENT_TAGS=//p')"
  granted=no
  [[ "$tags" == *:uaccess:* ]] && granted=yes
  if [ "$granted" = "$expected" ]; then
    echo "ok: $what ($ids): access $granted"
  else
    echo "FAILED: $what ($ids): access $granted, expected $expected (tags: ${tags:-none})"
    failed=1
  fi
done
exit "$failed"
