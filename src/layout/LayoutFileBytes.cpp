// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/LayoutFileBytes.h"

#include "util/RegularFileReading.h"

namespace quellmark {

// Reads a layout file through the general regular-file reader with the layout's own limit, then
// moves the result into the layout's own type.
LayoutConfigBytes ReadLayoutConfigBytes(const std::string& path) {
  RegularFileBytes read = ReadRegularFile(path, kLayoutConfigReadLimit);
  LayoutConfigBytes result;
  // Whatever is neither read nor missing counts as failed.
  result.status = read.status == FileReadStatus::kRead      ? LayoutConfigBytes::Status::kRead
                  : read.status == FileReadStatus::kMissing ? LayoutConfigBytes::Status::kMissing
                                                            : LayoutConfigBytes::Status::kFailed;
  result.bytes = std::move(read.bytes);
  result.fileSize = read.fileSize;
  result.error = std::move(read.error);
  return result;
}

}  // namespace quellmark
