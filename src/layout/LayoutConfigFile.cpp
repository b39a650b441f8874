// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/LayoutConfigFile.h"

#include <span>

#include "util/AtomicFileWriter.h"

namespace quellmark {

LayoutConfigWriteResult WriteLayoutConfigFile(const std::string& path,
                                              const LayoutConfigImage& image) {
  LayoutConfigWriteResult result;
  std::string error;
  if (!WriteFileAtomically(path, std::span<const std::uint8_t>(image.data(), image.size()),
                           &error)) {
    result.error = path + ": " + error;
    return result;
  }
  result.written = true;
  return result;
}

}  // namespace quellmark
