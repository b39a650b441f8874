// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/MemoryImageSource.h"

#include <algorithm>

namespace quellmark {

Status MemoryImageSource::Rewind() {
  position_ = 0;
  return Status::Ok();
}

Result<std::size_t> MemoryImageSource::Read(std::span<std::uint8_t> buffer) {
  // |position_| never passes the end, so the subtraction cannot wrap: 10 bytes read through a
  // 4-byte buffer give 4, 4, 2, then 0.
  const std::size_t count = std::min(buffer.size(), bytes_.size() - position_);
  std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(position_), count, buffer.begin());
  position_ += count;
  return count;
}

}  // namespace quellmark
