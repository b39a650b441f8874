// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace quellmark {

// The progress shown while an image is sent: sent ÷ total × 100 in single precision, as "%.2f%%"
// ("80.00%"). An empty image counts as done.
std::string ProgressText(std::uint64_t sent, std::uint64_t total);

}  // namespace quellmark
