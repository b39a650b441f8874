// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace quellmark {

// The two sums that guard an image and each of its 1024-byte blocks; all arithmetic is modulo
// 2^32.
struct ImageSums {
  std::uint32_t byteSum = 0;  // every byte added up
  std::uint32_t wordSum = 0;  // consecutive little-endian 32-bit words added up, the last one
                              // zero-filled
  friend bool operator==(const ImageSums&, const ImageSums&) = default;
};

// Adds |bytes| to |sums|; |position| is where bytes[0] sits in the image or block, which fixes
// each byte's place in its word. Pieces can be added one after another.
void AddToImageSums(ImageSums& sums, std::span<const std::uint8_t> bytes, std::size_t position);

ImageSums ComputeImageSums(std::span<const std::uint8_t> bytes);

}  // namespace quellmark
