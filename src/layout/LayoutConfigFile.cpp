// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/LayoutConfigFile.h"

#include <span>

#include "util/AtomicFileWriter.h"

namespace quellmark {

// Writes the whole configuration image to disk through the atomic file writer and reports the
// outcome; on failure written stays false and the error begins with the path.
LayoutConfigWriteResult WriteLayoutConfigFile(const std::string& path,
                                              const LayoutConfigImage& image) {
  LayoutConfigWriteResult result;
  if (const Status status =
          WriteFileAtomically(path, std::span<const std::uint8_t>(image.data(), image.size()));
      !status) {
    result.error = path + ": " + status.error();
    return result;
  }
  result.written = true;
  return result;
}

}  // namespace quellmark
