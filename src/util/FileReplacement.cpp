// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/FileReplacement.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace quellmark {
namespace {

// Why |info| may not be replaced, or empty when it may.
std::string ReasonNotReplaceable(const struct stat& info) {
  if (S_ISDIR(info.st_mode)) return "it is a folder";
  if (S_ISLNK(info.st_mode)) return "it is a symbolic link";
  if (!S_ISREG(info.st_mode)) return "it is not a regular file";
  if (info.st_uid != ::geteuid()) return "it belongs to another user";
  return {};
}

// Why a new file may not go into the folder that holds |file|, or empty when it may: a folder
// of another user (root's are everybody's: /tmp, say) lets that user swap what is in it. A
// folder that does not exist is for creating the file to report.
std::string ReasonFolderRefused(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return {};
  if (info.st_uid != ::geteuid() && info.st_uid != 0)
    return "its folder " + folder.string() + " belongs to another user";
  return {};
}

}  // namespace

Result<ReplacementTarget> CheckReplacementTarget(const std::filesystem::path& target,
                                                 LinkHandling links) {
  const auto refuse = [](std::string why) -> Result<ReplacementTarget> {
    return Failed{std::move(why)};
  };
  ReplacementTarget place{target, std::nullopt};
  struct stat info {};
  // Anything but an existing name (a missing folder, no permission) is for creating the new
  // file to report.
  // The name's own folder first: even root's own link there may be swapped for another's.
  if (std::string why = ReasonFolderRefused(target); !why.empty()) return refuse(std::move(why));
  if (::lstat(target.c_str(), &info) != 0) return place;
  if (S_ISLNK(info.st_mode) && links == LinkHandling::kWriteThrough) {
    // Only the user's own link is followed: another's (planted in a folder root writes to, say)
    // could name any file of the user's.
    if (info.st_uid != ::geteuid()) return refuse("it is a symbolic link of another user");
    std::error_code error;
    place.path = std::filesystem::canonical(target, error);
    if (error) return refuse("it is a symbolic link that cannot be followed: " + error.message());
    if (::lstat(place.path.c_str(), &info) != 0)
      return refuse(place.path.string() + ": " + std::generic_category().message(errno));
    if (std::string why = ReasonNotReplaceable(info); !why.empty())
      return refuse("it is a symbolic link to " + place.path.string() + ", and " + why);
  } else if (std::string why = ReasonNotReplaceable(info); !why.empty()) {
    return refuse(std::move(why));
  }
  if (std::string why = ReasonFolderRefused(place.path); !why.empty())
    return refuse(std::move(why));
  place.existing = info;
  return place;
}

Status TakePermissionsOf(int fd, const struct stat& replaced) {
  struct stat own {};
  if (::fstat(fd, &own) != 0) return Failed{std::generic_category().message(errno)};
  mode_t mode = replaced.st_mode & 0777;
  if (own.st_gid != replaced.st_gid && ::fchown(fd, static_cast<uid_t>(-1), replaced.st_gid) != 0)
    mode &= ~mode_t{0070};
  if (::fchmod(fd, mode) != 0) return Failed{std::generic_category().message(errno)};
  return Status::Ok();
}

}  // namespace quellmark
