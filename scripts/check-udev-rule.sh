#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the installed udev rule with udev's own matching: `udevadm test` runs on an emulated
# device tree (umockdev) for each kind of hidraw node, and only the keyboard's command interface
# of release 1.00 (its report descriptor opens with a vendor-defined usage page) may be given to
# the user at the seat (tag "uaccess"): never a typing, mouse or media interface, nor one that is
# a boot keyboard or mouse by its protocol or its subclass, whatever its number.
set -euo pipefail

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A USB device with one HID interface and its hidraw node.
describe() {
  local vendor="$1" product="$2" release="$3" protocol="$4" number="$5" subclass="$6"
  local descriptor="$7"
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
H: report_descriptor=$descriptor

P: /devices/pci0000:00/usb1/1-1/1-1:1.$number/0003:${vendor^^}:${product^^}.0001/hidraw/hidraw0
N: hidraw0
E: SUBSYSTEM=hidraw
E: DEVNAME=/dev/hidraw0
EOF
}

# The opening bytes of report descriptors: the command interface's vendor page (0xFF00, and one
# whose low byte is not zero), a boot keyboard's, a mouse's and a media keys' standard pages.
vendor_page=0600FF0901A101
other_vendor_page=06A0FF0901A101
keyboard_page=05010906A101
mouse_page=05010902A101
media_page=050C0901A101

# vendor product release protocol interface subclass descriptor | expected | what
cases=(
  "bcc4 1050 0100 00 0 00 $vendor_page|yes|the keyboard's command interface"
  "bcc4 1050 0100 00 1 00 $other_vendor_page|yes|the command interface with another number and page"
  "bcc4 1050 0100 01 0 01 $keyboard_page|no|the keyboard's boot keyboard (typing) interface"
  "bcc4 1050 0100 02 1 01 $mouse_page|no|the keyboard's boot mouse interface"
  "bcc4 1050 0100 00 2 00 $media_page|no|a media keys interface with protocol and subclass 0"
  "bcc4 1050 0100 00 2 00 $keyboard_page|no|a typing interface that is no boot device"
  "bcc4 1050 0100 00 2 01 $vendor_page|no|a boot-subclass interface that reports protocol 0"
  "bcc4 1050 0100 01 2 00 $vendor_page|no|a boot keyboard protocol without the boot subclass"
  "bcc4 1050 0101 00 0 00 $vendor_page|no|another release of the keyboard"
  "bcc4 1051 0100 00 0 00 $vendor_page|no|another product of the vendor"
  "1234 1050 0100 00 0 00 $vendor_page|no|another vendor's device"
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
