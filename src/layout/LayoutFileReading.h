// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "layout/KeyRecord.h"
#include "layout/KeySlot.h"
#include "layout/LayoutConfigImage.h"
#include "layout/LayoutDocument.h"
#include "util/TranslatableText.h"

namespace quellmark {

// One key that the file gives codes or the combination flag.
struct ReadRemappedKey {
  KeySlot slot = 0;
  std::vector<std::uint8_t> codes;
  bool combination = false;
  std::u16string text;  // the display text, "[legend]," per code that names a key
};

// What a layout configuration file holds, read as the layout dialog loads one, and what is
// wrong with it.
struct LayoutFileContents {
  std::size_t fileSize = 0;
  LayoutConfigImage image{};  // the file's first 4096 bytes, zero past its end
  std::uint32_t magic = 0;
  int vendorRecords = 0;
  int otherRecords = 0;
  int remappedKeyCount = 0;  // n as stored
  int bluetoothNameLength = 0;
  std::u16string bluetoothName;               // in the user's code page
  std::vector<KeyRecord> records;             // the 112 records in record order
  std::vector<ReadRemappedKey> remappedKeys;  // in slot order
  std::vector<TranslatableText> problems;     // one sentence each; empty for a sound file
};

// Reads |bytes| (a whole file, or its start when |fileSize| says it is longer) with the key records
// of |layout| (0-12), as the layout dialog's load does, into a document of its own. Any bytes are
// safe: damage is described in |problems|, never read past. A file with problems is damaged: it
// is neither loaded nor sent.
LayoutFileContents ReadLayoutFile(std::span<const std::uint8_t> bytes, int layout,
                                  std::size_t fileSize);
inline LayoutFileContents ReadLayoutFile(std::span<const std::uint8_t> bytes, int layout) {
  return ReadLayoutFile(bytes, layout, bytes.size());
}

// A layout configuration file as something to load or send: its document when it is sound,
// otherwise why not.
struct LayoutFileRead {
  std::optional<LayoutDocument> document;  // its image holds the file's 4096 bytes
  TranslatableText reason;                 // the problems as one sentence; empty with a document

  explicit operator bool() const { return document.has_value(); }
};

// ReadLayoutFile's reading, kept as a document only when it found no problem.
LayoutFileRead ReadLayoutDocument(std::span<const std::uint8_t> bytes, int layout,
                                  std::size_t fileSize);
inline LayoutFileRead ReadLayoutDocument(std::span<const std::uint8_t> bytes, int layout) {
  return ReadLayoutDocument(bytes, layout, bytes.size());
}

// The problems as one sentence: "a; b; c".
TranslatableText JoinProblems(const std::vector<TranslatableText>& problems);

}  // namespace quellmark
