// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

#include "update/ImageSource.h"

namespace quellmark {

// An image already in memory (tests, benchmarks). |bytes| must outlive it.
class MemoryImageSource final : public ImageSource {
 public:
  explicit MemoryImageSource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  Status Rewind() override;
  Result<std::size_t> Read(std::span<std::uint8_t> buffer) override;

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

}  // namespace quellmark
