// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "util/TranslatableText.h"

namespace quellmark::testing {

// The English of a sentence that may be missing, to compare with the text the command line
// prints or with std::nullopt.
inline std::optional<std::string> EnglishOf(const std::optional<TranslatableText>& text) {
  if (!text) return std::nullopt;
  return text->English();
}

}  // namespace quellmark::testing
