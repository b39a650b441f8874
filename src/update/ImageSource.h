// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace quellmark {

// An image read in pieces from the start, as often as the transfer needs (once for the sums,
// once while sending), so that it never has to be held whole.
class ImageSource {
 public:
  virtual ~ImageSource() = default;

  // Starts reading from the first byte again; false (with the reason) when it cannot.
  [[nodiscard]] virtual bool Rewind(std::string* error) = 0;
  // Fills |buffer| from the current position: the count read, less than the buffer only at the
  // end of the image; nullopt (with the reason) when reading failed.
  [[nodiscard]] virtual std::optional<std::size_t> Read(std::span<std::uint8_t> buffer,
                                                        std::string* error) = 0;
};

}  // namespace quellmark
