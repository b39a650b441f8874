// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "util/Result.h"

namespace quellmark {

// An image read in pieces from the start, as often as the transfer needs (once for the sums,
// once while sending), so that it never has to be held whole.
class ImageSource {
 public:
  virtual ~ImageSource() = default;

  // Starts reading from the first byte again; the reason when it cannot.
  virtual Status Rewind() = 0;
  // Fills |buffer| from the current position: the count read, less than the buffer only at the
  // end of the image; the reason when reading failed.
  virtual Result<std::size_t> Read(std::span<std::uint8_t> buffer) = 0;
};

}  // namespace quellmark
