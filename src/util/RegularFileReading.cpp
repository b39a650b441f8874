// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/RegularFileReading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace quellmark {

// Opens a path, keeps it only when it is a regular file, and reads it up to a limit.
// ReadRegularFile goes through OpenRegularFile, takes over its status and reads only when that is
// kRead. A descriptor has one owner at a time and closes with it, on early returns too; a negative
// number means there is nothing to close.
FileDescriptor::~FileDescriptor() {
  if (fd_ >= 0) ::close(fd_);
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  // Without this test, assigning an object to itself would close its descriptor and lose the
  // number.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

OpenedRegularFile OpenRegularFile(const std::filesystem::path& path) {
  OpenedRegularFile opened;
  const auto fail = [&](const std::string& reason, bool wrongKind = false) {
    OpenedRegularFile failed;
    failed.status = FileReadStatus::kFailed;
    failed.reason = reason;
    failed.wrongKind = wrongKind;
    return failed;
  };
  // Not blocking: opening a FIFO for reading would otherwise wait for a writer.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) {
    // The status is still kMissing, its default, so the untouched result says that nothing is
    // there.
    if (errno == ENOENT) return opened;
    return fail(std::generic_category().message(errno));
  }
  struct stat status {};
  // Asking the open descriptor rather than the path ties the answer to the very file that will be
  // read, even if the path is replaced meanwhile.
  if (::fstat(fd.get(), &status) != 0) return fail(std::generic_category().message(errno));
  if (S_ISDIR(status.st_mode)) return fail("is a directory", true);
  if (!S_ISREG(status.st_mode)) return fail("is not a regular file", true);
  opened.status = FileReadStatus::kRead;
  opened.fd = std::move(fd);
  opened.size = static_cast<std::uintmax_t>(status.st_size);
  return opened;
}

RegularFileBytes ReadRegularFile(const std::filesystem::path& path, std::size_t limit) {
  RegularFileBytes result;
  OpenedRegularFile opened = OpenRegularFile(path);
  result.status = opened.status;
  if (opened.status == FileReadStatus::kFailed) result.error = path.string() + ": " + opened.reason;
  if (opened.status != FileReadStatus::kRead) return result;
  result.fileSize = opened.size;

  // The whole limit is allocated up front, however small the file is.
  result.bytes.resize(limit);
  std::size_t filled = 0;
  // One read may deliver less than asked, so it goes on until the limit is reached or a count of 0
  // marks the end.
  while (filled < result.bytes.size()) {
    const ssize_t count =
        ::read(opened.fd.get(), result.bytes.data() + filled, result.bytes.size() - filled);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      result.status = FileReadStatus::kFailed;
      result.error = path.string() + ": " + std::generic_category().message(errno);
      result.bytes.clear();
      result.fileSize = 0;
      return result;
    }
    if (count == 0) break;
    filled += static_cast<std::size_t>(count);
  }
  // With a limit of 100, a 250-byte file gives 100 bytes and keeps its size of 250; stopping at 40
  // bytes means the end was met, so the size becomes 40.
  result.bytes.resize(filled);
  // A file that grew or shrank while it was read: what was read counts.
  if (filled < limit || result.fileSize < filled) result.fileSize = filled;
  return result;
}

}  // namespace quellmark
