// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/ImageChecksums.h"

namespace quellmark {

// Sums an image piece by piece; a piece need not start or end on a word boundary.
void AddToImageSums(ImageSums& sums, std::span<const std::uint8_t> bytes, std::size_t position) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    sums.byteSum += bytes[i];
    // At position 4094 with i = 3, 4097 % 4 is 1: the byte is shifted by 8 bits.
    sums.wordSum += std::uint32_t{bytes[i]} << (8 * ((position + i) % 4));
  }
}

ImageSums ComputeImageSums(std::span<const std::uint8_t> bytes) {
  ImageSums sums;
  AddToImageSums(sums, bytes, 0);
  return sums;
}

}  // namespace quellmark
