// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "layout/LayoutCatalogue.h"
#include "layout/LayoutConfigImage.h"
#include "layout/LayoutDocument.h"

namespace quellmark::testing {

// Every test starts from a fresh document, as the program does.
class LayoutEditorTest : public ::testing::Test {
 protected:
  // An unknown name records a failure but does not stop the test, which goes on with layout 0;
  // later checks may then fail as a consequence.
  static int LayoutNamed(std::u16string_view name) {
    const std::optional<int> layout = LayoutCatalogue::FindLayout(name);
    if (!layout) ADD_FAILURE() << "no layout of that name";
    return layout.value_or(0);
  }

  // Gives a copy, so bytes taken before an edit can be compared with those after it. The caller
  // keeps offset + count within the image, as nothing here checks it.
  std::vector<std::uint8_t> ImageBytes(std::size_t offset, std::size_t count) const {
    const LayoutConfigImage& image = document_.image;
    return std::vector<std::uint8_t>(image.begin() + static_cast<std::ptrdiff_t>(offset),
                                     image.begin() + static_cast<std::ptrdiff_t>(offset + count));
  }

  // Stops at the first byte that is not zero; a count of 0 gives true.
  bool AllZero(std::size_t offset, std::size_t count) const {
    for (std::uint8_t byte : ImageBytes(offset, count)) {
      if (byte != 0) return false;
    }
    return true;
  }

  LayoutDocument document_;
};

}  // namespace quellmark::testing
