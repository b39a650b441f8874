// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "layout/SharedLayout.h"

namespace quellmark {

// A layout file's text: a JSON object with the members
//   "format": "quellmark-layout", "version": 1, "layout": a built-in layout's name,
//   "usbName", "bluetoothName": at most 16 characters each (may be left out: empty),
//   "keys": one object per remapped key: "key" (the number printed beside it, or "marker"),
//           "codes" (1-32 texts, each naming the key whose code it is: "58 (Shift)", any word
//           "layout build --remap" takes, or "0x32" for a code no key sends), and "combination"
//           (true or false; may be left out: false).
// One key a line, so that a refusal's line number points at the key.
std::string SharedLayoutToJson(const SharedLayout& layout);

struct SharedLayoutRead {
  std::optional<SharedLayout> layout;
  SharedLayoutProblem problem;  // when there is no layout

  explicit operator bool() const { return layout.has_value(); }
};

// Reads and checks a layout file's text: well-formed JSON (a file longer than
// kSharedLayoutSizeLimit is not parsed), the known format and version, a known layout, names of
// at most 16 characters, keys that can be remapped and given once, 1-32 codes each, no code of a
// vendor-function key, no member it does not know. The first problem found is returned with the
// line it is on.
SharedLayoutRead ReadSharedLayoutJson(std::string_view text);

}  // namespace quellmark
