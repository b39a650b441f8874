// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/MemoryImageSource.h"

#include <algorithm>

namespace quellmark {

bool MemoryImageSource::Rewind(std::string*) {
  position_ = 0;
  return true;
}

std::optional<std::size_t> MemoryImageSource::Read(std::span<std::uint8_t> buffer, std::string*) {
  const std::size_t count = std::min(buffer.size(), bytes_.size() - position_);
  std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(position_), count, buffer.begin());
  position_ += count;
  return count;
}

}  // namespace quellmark
