// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "layout/LayoutConfigImage.h"

namespace quellmark {

// A layout configuration file as it lies on disk, read with a bound: one byte more than a layout
// configuration holds is enough to tell that a file is too long.
struct LayoutConfigBytes {
  enum class Status { kRead, kMissing, kFailed };
  Status status = Status::kMissing;
  std::vector<std::uint8_t> bytes;  // at most kLayoutConfigReadLimit
  std::uintmax_t fileSize = 0;      // what the file system says the file holds
  std::string error;                // for kFailed: the path and the system's reason

  explicit operator bool() const { return status == Status::kRead; }
};

inline constexpr std::size_t kLayoutConfigReadLimit = kLayoutConfigImageSize + 1;

// Reads at most 4097 bytes of |path|. Only a regular file is read: a folder, a FIFO or a device
// is refused before a byte is read, so nothing blocks and nothing grows without bound.
LayoutConfigBytes ReadLayoutConfigBytes(const std::string& path);

}  // namespace quellmark
