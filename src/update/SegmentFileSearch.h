// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quellmark {

// The names of the regular files in |folder| that match "segment*.bin", sorted by name; empty
// when there are none or the folder cannot be read.
std::vector<std::string> FindSegmentFiles(const std::filesystem::path& folder);

}  // namespace quellmark
