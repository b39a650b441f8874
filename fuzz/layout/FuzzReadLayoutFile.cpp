// SPDX-License-Identifier: GPL-3.0-or-later
// Reads arbitrary files as `quellmarkctl layout show` does, Bluetooth name included. Byte 0 of the
// input chooses the layout; the rest is the file, of any length. Checks that what is described
// stays within the format's bounds.
#include <cstddef>
#include <cstdint>
#include <span>

#include "layout/LayoutCatalogue.h"
#include "layout/LayoutFileReading.h"

namespace {

using namespace quellmark;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int layout = data[0] % kLayoutCount;
  const std::span<const std::uint8_t> file(data + 1, size - 1);

  const LayoutFileContents contents = ReadLayoutFile(file, layout);
  Require(contents.fileSize == file.size());
  Require(contents.records.size() == static_cast<std::size_t>(kSlotCount));
  Require(contents.bluetoothName.size() <= kDeviceNameSize);
  Require(contents.remappedKeys.size() <= static_cast<std::size_t>(kMaxRemappedKeys));
  KeySlot previous = -1;
  for (const ReadRemappedKey& key : contents.remappedKeys) {
    Require(key.slot > previous && IsValidSlot(key.slot));
    previous = key.slot;
    Require(key.codes.size() <= static_cast<std::size_t>(kMaxCodesPerKey));
  }
  // A file the layout dialog would have written describes no problem.
  const bool sound = file.size() == kLayoutConfigImageSize &&
                     contents.magic == kLayoutConfigMagic && contents.vendorRecords == 8 &&
                     contents.otherRecords == 104 && contents.bluetoothNameLength <= 16;
  if (!sound) Require(!contents.problems.empty());
  return 0;
}
