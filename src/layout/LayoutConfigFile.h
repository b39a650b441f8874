// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

#include "layout/LayoutConfigImage.h"
#include "util/LayoutConfigFileName.h"

namespace quellmark {

struct LayoutConfigWriteResult {
  bool written = false;
  std::string error;  // why not: the path and the system's reason

  explicit operator bool() const { return written; }
};

// Writes the 4096 bytes to a temporary file beside |path| and renames it over |path|, so a
// failed write never leaves a half-written file behind.
[[nodiscard]] LayoutConfigWriteResult WriteLayoutConfigFile(const std::string& path,
                                                            const LayoutConfigImage& image);

}  // namespace quellmark
