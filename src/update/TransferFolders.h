// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

namespace quellmark {

// Where a transfer keeps its files.
struct TransferFolders {
  // The copy of a firmware file and layout_config.bin.
  std::filesystem::path files;
};

}  // namespace quellmark
