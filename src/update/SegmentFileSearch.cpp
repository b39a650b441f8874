// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/SegmentFileSearch.h"

#include <algorithm>
#include <system_error>

namespace quellmark {

std::vector<std::string> FindSegmentFiles(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    std::string name = it->path().filename().string();
    if (name.starts_with("segment") && name.ends_with(".bin")) names.push_back(std::move(name));
  }
  // The directory's own order is arbitrary here; name order keeps the decisions repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace quellmark
