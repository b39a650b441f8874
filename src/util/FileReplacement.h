// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "util/Result.h"

namespace quellmark {

// What a file that this program writes does when its name is a symbolic link.
enum class LinkHandling {
  kWriteThrough,  // the file the link names is replaced and the link stays (a user's own link)
  kRefuse,        // the write is refused
};

// Where a new file goes and what it takes the place of.
struct ReplacementTarget {
  std::filesystem::path path;           // the name given, or the file a link there names
  std::optional<struct stat> existing;  // the file replaced, if there is one
};

// Checks what is at |target| before a new file takes its name: nothing, or a regular file of
// this user's, in a folder of this user's or root's. A folder, a FIFO, a device, another user's
// file or a folder of another user is refused; so is a symbolic link, unless |links| says to
// write through it to the file it names (the link must be this user's, and the file must exist
// and pass the same checks). The reason ("it is a folder", ...) when refused.
Result<ReplacementTarget> CheckReplacementTarget(const std::filesystem::path& target,
                                                 LinkHandling links);

// Gives the fresh file |fd| the permission bits and group of |replaced|; when the group cannot
// be kept, the group loses its access. A rewritten file is thus never open to more users than
// the one it replaces. The reason when the permissions cannot be set.
Status TakePermissionsOf(int fd, const struct stat& replaced);

}  // namespace quellmark
