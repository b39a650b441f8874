// SPDX-License-Identifier: GPL-3.0-or-later
// Reads arbitrary text as a layout file, as `layout build --import` and the layout dialog's
// Ctrl+O do. Checks that a file that is accepted builds an image that exports again, and that
// the exported text reads back into the same image.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "layout/SharedLayoutImage.h"
#include "layout/SharedLayoutJson.h"

namespace {

using namespace quellmark;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const SharedLayoutRead read = ReadSharedLayoutJson(text);
  if (!read) {
    Require(!read.problem.reason.Empty());
    Require(read.problem.line >= 0);
    return 0;
  }
  for (const SharedKey& key : read.layout->keys) {
    Require(IsValidSlot(key.key));
    Require(!key.codes.empty() && key.codes.size() <= static_cast<std::size_t>(kMaxCodesPerKey));
  }
  const SharedLayoutBuild built = BuildSharedLayout(*read.layout);
  if (!built) return 0;
  const SharedLayoutExport exported =
      ShareLayoutImage(built.document->image, read.layout->layout, read.layout->usbName);
  Require(static_cast<bool>(exported));
  const SharedLayoutRead again = ReadSharedLayoutJson(SharedLayoutToJson(*exported.layout));
  Require(static_cast<bool>(again));
  const SharedLayoutBuild rebuilt = BuildSharedLayout(*again.layout);
  Require(rebuilt && rebuilt.document->image == built.document->image);
  return 0;
}
