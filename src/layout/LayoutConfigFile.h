#pragma once

#include <cstddef>
#include <string>

#include "layout/LayoutConfigImage.h"

namespace quellmark {

inline constexpr const char* kLayoutConfigFileName = "layout_config.bin";

struct LayoutConfigReadResult {
  enum class Status { kRead, kMissing, kFailed };
  Status status = Status::kMissing;
  std::size_t bytesRead = 0;  // what replaced the start of the image; the rest stays
  std::string error;          // why, for kFailed

  explicit operator bool() const { return status == Status::kRead; }
};

// Reads up to 4096 bytes of |path| over the start of |image|. A missing file or one that cannot
// be read leaves |image| unchanged.
LayoutConfigReadResult ReadLayoutConfigFile(const std::string& path, LayoutConfigImage& image);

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
