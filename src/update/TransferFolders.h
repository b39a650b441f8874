#pragma once

#include <filesystem>

namespace quellmark {

// Where a transfer keeps its files.
struct TransferFolders {
  // The copy of a firmware file and layout_config.bin.
  std::filesystem::path files;
  // The lock that allows one transfer per keyboard: the user's runtime folder; empty when the
  // caller holds the keyboard's lock already.
  std::filesystem::path locks;
};

}  // namespace quellmark
