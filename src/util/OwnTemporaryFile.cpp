// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/OwnTemporaryFile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QString>
#include <cerrno>
#include <charconv>
#include <random>
#include <system_error>

#include "util/FileLog.h"

namespace quellmark {
namespace {

// Makes, recognises and clears away temporary files whose names carry the id of the process that
// made them. Creating a file builds the name from these constants and parsing takes it apart with
// the same ones, so both sides must change together. The cleanup deletes a file only when its name
// parses, its maker has ended and its owner is the current user.
constexpr std::string_view kMark = ".quellmark-";
constexpr std::size_t kUniqueLength = 6;
constexpr std::string_view kUniqueCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kCreateAttempts = 100;

bool IsUniqueCharacter(char c) {
  return kUniqueCharacters.find(c) != std::string_view::npos;
}

std::string UniquePart() {
  std::random_device random;
  // Both ends of the range can be drawn, hence the size less one.
  std::uniform_int_distribution<std::size_t> pick(0, kUniqueCharacters.size() - 1);
  std::string unique(kUniqueLength, ' ');
  for (char& c : unique)
    c = kUniqueCharacters[pick(random)];
  return unique;
}

// Signal 0 delivers nothing and only asks whether the process exists. A refusal for lack of
// permission means it is alive, so only ESRCH counts as gone.
bool ProcessIsGone(pid_t pid) {
  return ::kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace

// The caller owns the returned descriptor and the file: nothing here closes the one or removes the
// other.
Result<OwnTemporaryFile> CreateOwnTemporaryFile(const std::filesystem::path& folder,
                                                std::string_view base, mode_t mode) {
  const std::string prefix =
      std::string(base) + std::string(kMark) + std::to_string(::getpid()) + "-";
  std::filesystem::path path;
  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    path = folder / (prefix + UniquePart());
    // The kernel applies the umask to |mode|, as for any file the user makes.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) return OwnTemporaryFile{fd, path};
    // Only a name already taken is worth another draw; other errors would meet the next name as
    // well.
    if (errno != EEXIST) break;
  }
  return Failed{"Cannot create " + path.string() + ": " + std::generic_category().message(errno)};
}

std::optional<pid_t> MakerOfOwnTemporaryFile(std::string_view name, std::string_view base) {
  if (!name.starts_with(base)) return std::nullopt;
  name.remove_prefix(base.size());
  if (!name.starts_with(kMark)) return std::nullopt;
  name.remove_prefix(kMark.size());
  const std::size_t dash = name.find('-');
  // With the mark gone, "4711-Ab3dE9" has its dash at 4 and a length of 4 + 1 + 6 = 11.
  if (dash == std::string_view::npos || name.size() != dash + 1 + kUniqueLength)
    return std::nullopt;
  pid_t pid = 0;
  const auto [end, failure] = std::from_chars(name.data(), name.data() + dash, pid);
  // The number must reach right up to the dash, so "12x" is refused, as is one too large for
  // pid_t.
  if (failure != std::errc() || end != name.data() + dash || pid <= 0) return std::nullopt;
  for (const char c : name.substr(dash + 1))
    if (!IsUniqueCharacter(c)) return std::nullopt;
  return pid;
}

void RemoveStaleOwnTemporaryFiles(const std::filesystem::path& folder, std::string_view base,
                                  const struct stat* keep) {
  std::error_code error;
  // An empty folder, as a bare file name has for its parent, means the current one.
  std::filesystem::directory_iterator entries(folder.empty() ? "." : folder, error);
  if (error) return;  // creating the new file will say what is wrong with the folder
  for (const std::filesystem::directory_entry& entry : entries) {
    const std::string name = entry.path().filename().string();
    const std::optional<pid_t> maker = MakerOfOwnTemporaryFile(name, base);
    if (!maker || *maker == ::getpid() || !ProcessIsGone(*maker)) continue;
    struct stat info {};
    // lstat looks at a link itself, so a link with a fitting name is left alone.
    if (::lstat(entry.path().c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_uid != ::geteuid()) {
      continue;
    }
    // Device and inode identify the file to keep, whichever path leads to it.
    if (keep && info.st_dev == keep->st_dev && info.st_ino == keep->st_ino) continue;
    if (::unlink(entry.path().c_str()) == 0) {
      qCInfo(lcFiles).noquote() << "Removed" << QString::fromStdString(entry.path().string())
                                << "left by an ended run";
    }
  }
}

}  // namespace quellmark
