// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "layout/SharedLayoutJson.h"
#include "util/Result.h"

namespace quellmark {

// Reads the layout file at |path| (UTF-8 path bytes as the system takes them). Only a regular
// file is read, and only up to kSharedLayoutSizeLimit: a longer one is refused unread. Why a
// file cannot be read is a problem without a line.
SharedLayoutRead ReadSharedLayoutFile(const std::string& path);

// Writes |text| to |path| whole or not at all, through a temporary file renamed into place.
Status WriteSharedLayoutFile(const std::string& path, const std::string& text);

}  // namespace quellmark
