// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "util/Result.h"

namespace quellmark {

// A file this program makes for a while beside others (the copy of a firmware file, a file
// being written before it takes its name). Its name, "BASE.quellmark-PID-XXXXXX", is unique and
// says which process made it, so that a later run can remove the leftovers of one that was
// killed, and nothing else.
struct OwnTemporaryFile {
  int fd = -1;
  std::filesystem::path path;
};

// Creates a fresh such file in |folder|, exclusively (never through an existing file or link),
// with |mode| as the umask leaves it. The reason, naming the file, when it cannot.
Result<OwnTemporaryFile> CreateOwnTemporaryFile(const std::filesystem::path& folder,
                                                std::string_view base, mode_t mode);

// The process that made |name| when it is one of ours for |base|; nullopt for any other name.
std::optional<pid_t> MakerOfOwnTemporaryFile(std::string_view name, std::string_view base);

// Removes from |folder| the files for |base| that this user's processes made and that outlived
// them (a killed transfer or write). Only regular files are touched; |keep|, when given, is a
// file that must stay whatever its name (the one about to be sent).
void RemoveStaleOwnTemporaryFiles(const std::filesystem::path& folder, std::string_view base,
                                  const struct stat* keep = nullptr);

}  // namespace quellmark
