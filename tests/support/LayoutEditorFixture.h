#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "layout/LayoutCatalogue.h"
#include "layout/LayoutConfigImage.h"
#include "layout/LayoutEditorState.h"

namespace quellmark::testing {

// Every test starts from the tables as they are at program start.
class LayoutEditorTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetLayoutEditorState(); }
  void TearDown() override { ResetLayoutEditorState(); }

  static int LayoutNamed(std::u16string_view name) {
    const std::optional<int> layout = LayoutCatalogue::FindLayout(name);
    if (!layout) ADD_FAILURE() << "no layout of that name";
    return layout.value_or(0);
  }
};

inline std::vector<std::uint8_t> ImageBytes(std::size_t offset, std::size_t count) {
  return std::vector<std::uint8_t>(
      g_layoutConfigImage.begin() + static_cast<std::ptrdiff_t>(offset),
      g_layoutConfigImage.begin() + static_cast<std::ptrdiff_t>(offset + count));
}

inline bool AllZero(std::size_t offset, std::size_t count) {
  for (std::uint8_t byte : ImageBytes(offset, count)) {
    if (byte != 0) return false;
  }
  return true;
}

}  // namespace quellmark::testing
