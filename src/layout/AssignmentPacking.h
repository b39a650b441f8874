// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

#include "layout/KeySlot.h"
#include "util/TranslatableText.h"

namespace quellmark {

struct LayoutDocument;

enum class PackStatus {
  kPacked,
  kTooManyCodes,  // a key's count is above 32
  kTooManyKeys,   // more than 104 keys have codes
  kDataAreaFull,  // headers and code lists need more than the 2912 bytes of the data area
};

struct PackResult {
  PackStatus status = PackStatus::kPacked;
  int remappedKeys = 0;         // keys with codes
  std::size_t bytesNeeded = 0;  // headers and code lists together
  KeySlot keyWithTooManyCodes = -1;

  explicit operator bool() const { return status == PackStatus::kPacked; }
};

// Writes the keys that have codes into the document's image: remapped bits, n, the records, the
// headers and the code lists. When they do not fit, the image and the records stay as they were
// and the result says why; nothing may then be written or sent.
[[nodiscard]] PackResult PackAssignments(LayoutDocument& document);

// A sentence for the operator about a failed pack; empty for a successful one.
TranslatableText DescribePackResult(const PackResult& result);

// What UnpackAssignments found that it had to cut or skip.
struct UnpackReport {
  int declaredKeys = 0;       // n as stored
  int headersRead = 0;        // n, cut to 104
  int keysLoaded = 0;         // headers that named a key
  int headersWithoutKey = 0;  // code names no slot: skipped together with its codes
  int countsCut = 0;          // more than 32 codes: the first 32 kept
  int listsCut = 0;           // the code list ran past the end of the image
  int keysNamedAgain = 0;     // a later header for the same key replaced the earlier one

  bool Clean() const {
    return declaredKeys == headersRead && headersWithoutKey == 0 && countsCut == 0 &&
           listsCut == 0 && keysNamedAgain == 0;
  }
};

// Fills the assignments of the keys named by the image's remap headers, under the document's key
// records. Keys no header names keep what they had. Never reads outside the image: n above 104,
// counts above 32 and code lists running past the end are cut, and each loaded key's count,
// codes and display text agree.
UnpackReport UnpackAssignments(LayoutDocument& document);

}  // namespace quellmark
