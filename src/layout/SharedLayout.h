// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "layout/KeySlot.h"
#include "layout/LayoutCatalogue.h"
#include "util/TranslatableText.h"

namespace quellmark {

// A layout configuration as a file people keep and share: the layout it is built for, the two
// names and the remapped keys. Everything else of the 4096-byte image follows from these, so a
// layout file builds the same image byte for byte wherever it is read.
inline constexpr std::string_view kSharedLayoutFormat = "quellmark-layout";
inline constexpr int kSharedLayoutVersion = 1;
// Far above what the largest layout file needs (2912 codes of some 25 bytes each); a longer file
// is refused before it is parsed.
inline constexpr std::size_t kSharedLayoutSizeLimit = std::size_t{1024} * 1024;

struct SharedKey {
  KeySlot key = 0;
  std::vector<std::uint8_t> codes;  // 1-32 of them
  bool combination = false;
  int line = 0;  // where a file gave it; 0 for a key made here
};

struct SharedLayout {
  int layout = LayoutCatalogue::DefaultLayout();
  std::u16string usbName;
  std::u16string bluetoothName;
  std::vector<SharedKey> keys;  // in slot order, each key once
  // Where a file gave them, for the checks that come after reading; 0 when made here.
  int usbNameLine = 0;
  int bluetoothNameLine = 0;
  int keysLine = 0;
};

// Why a layout file is refused: the line that shows it (0 for the file as a whole) and the reason.
struct SharedLayoutProblem {
  int line = 0;
  TranslatableText reason;

  // "line 7: unknown key ...", or the reason alone without a line.
  TranslatableText Described() const;
};

}  // namespace quellmark
