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

  bool Rewind(std::string* error) override;
  std::optional<std::size_t> Read(std::span<std::uint8_t> buffer, std::string* error) override;

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

}  // namespace quellmark
