// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "layout/LayoutConfigImage.h"
#include "layout/LayoutDocument.h"
#include "layout/SharedLayout.h"
#include "util/TranslatableText.h"

namespace quellmark {

// The document a layout file describes, built as the layout dialog builds one: the layout's
// records, the keys' codes and flags packed, the Bluetooth name stored and the USB name set.
struct SharedLayoutBuild {
  std::optional<LayoutDocument> document;
  SharedLayoutProblem problem;  // when there is no document
  // A character of a name that this locale's code page lacks became '?'.
  bool bluetoothNameSubstituted = false;
  bool usbNameSubstituted = false;

  explicit operator bool() const { return document.has_value(); }
};

SharedLayoutBuild BuildSharedLayout(const SharedLayout& shared);

struct SharedLayoutExport {
  std::optional<SharedLayout> layout;
  TranslatableText problem;  // when there is no layout

  explicit operator bool() const { return layout.has_value(); }
};

// What a layout file keeps of |image| read under |layout|, with |usbName| (which the image does not
// hold). Refused when the image is damaged, or when building the file again would not give back
// |image| byte for byte (records of another layout, stray bytes): a file that says less than it
// seems to would be worse than none.
SharedLayoutExport ShareLayoutImage(const LayoutConfigImage& image, int layout,
                                    const std::u16string& usbName);

}  // namespace quellmark
