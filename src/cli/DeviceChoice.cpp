// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/DeviceChoice.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "util/HexText.h"

namespace quellmark::cli {

std::string UsbId(std::uint16_t value) {
  return HexText(value, 4, HexLetters::kLower);
}

// OnlyChosenKeyboard compares paths as exact strings, so a link has to become its target's path
// first: a link to /dev/hidraw3 returns "/dev/hidraw3".
std::string ResolveDevicePath(const std::string& path) {
  // Only a link is resolved: a node's own path, or a transport's name, stays as it was typed.
  std::error_code error;
  // With |error| passed, a path that does not exist counts as no link instead of throwing, and is
  // returned as typed.
  if (path.empty() || !std::filesystem::is_symlink(path, error)) return path;
  const std::filesystem::path resolved = std::filesystem::canonical(path, error);
  // A dangling link has no canonical path; the typed one is kept, so a later message can name it.
  return error ? path : resolved.string();
}

// Interfaces that are not keyboards stay in the list whatever their path. An empty |chosen| would
// drop each keyboard that has a path.
std::vector<HidInterfaceInfo> OnlyChosenKeyboard(std::vector<HidInterfaceInfo> listed,
                                                 const std::string& chosen) {
  std::erase_if(listed, [&](const HidInterfaceInfo& info) {
    return IsKeyboard(info) && info.path != chosen;
  });
  return listed;
}

std::string DescribeChosenKeyboardMissing(const std::vector<HidInterfaceInfo>& listed,
                                          const std::string& chosen) {
  const std::string list = "; 'quellmarkctl list' shows the keyboards present";
  const auto there = std::find_if(listed.begin(), listed.end(), [&](const HidInterfaceInfo& info) {
    return info.path == chosen;
  });
  // The end test has to come first: |there| may be dereferenced only when the path was found.
  if (there == listed.end() || IsKeyboard(*there))
    return "--device " + chosen + ": no keyboard is there" + list;
  return "--device " + chosen + ": not a Quellmark keyboard (vendor " + UsbId(there->vendorId) +
         ", product " + UsbId(there->productId) + ", release " + UsbId(there->releaseNumber) +
         "; the keyboard has vendor " + UsbId(kKeyboardVendorId) + ", product " +
         UsbId(kKeyboardProductId) + ", release " + UsbId(kKeyboardRelease) + ")" + list;
}

}  // namespace quellmark::cli
