#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the installed udev rule with udev's own matching: `udevadm test` runs on an emulated
# device tree (umockdev) for each kind of hidraw node, and only the keyboard's command interface
# of release 1.00 may be given to the user at the seat (tag "uaccess"): never an interface that
# is a boot keyboard or mouse by its protocol or its subclass, whatever its number.
set -euo pipefail

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A USB device with one HID interface and its hidraw node.
describe() {
  local vendor="$1" product="$2" release="$3" protocol="$4" number="$5" subclass="$6"
  cat <<EOF
P: /devices/pci0000:00/usb1/1-1
N: bus/usb/001/002
E: SUBSYSTEM=usb
E: DEVTYPE=usb_device
A: idVendor=$vendor
A: idProduct=$product
A: bcdDevice=$release

P: /devices/pci0000:00/usb1/1-1/1-1:1.$number
E: SUBSYSTEM=usb
E: DEVTYPE=usb_interface
A: bInterfaceNumber=0$number
A: bInterfaceClass=03
A: bInterfaceSubClass=$subclass
A: bInterfaceProtocol=$protocol

P: /devices/pci0000:00/usb1/1-1/1-1:1.$number/0003:${vendor^^}:${product^^}.0001
E: SUBSYSTEM=hid

P: /devices/pci0000:00/usb1/1-1/1-1:1.$number/0003:${vendor^^}:${product^^}.0001/hidraw/hidraw0
N: hidraw0
E: SUBSYSTEM=hidraw
E: DEVNAME=/dev/hidraw0
EOF
}

# vendor product release protocol interface subclass | expected | what
cases=(
  "bcc4 1050 0100 00 0 00|yes|the keyboard's command interface"
  "bcc4 1050 0100 00 1 00|yes|the command interface with another number"
  "bcc4 1050 0100 01 0 01|no|the keyboard's boot keyboard (typing) interface"
  "bcc4 1050 0100 02 1 01|no|the keyboard's boot mouse interface"
  "bcc4 1050 0100 00 2 01|no|a second interface, boot subclass, that reports protocol 0"
  "bcc4 1050 0100 01 2 00|no|a boot keyboard protocol without the boot subclass"
  "bcc4 1050 0101 00 0 00|no|another release of the keyboard"
  "bcc4 1051 0100 00 0 00|no|another product of the vendor"
  "1234 1050 0100 00 0 00|no|another vendor's device"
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
