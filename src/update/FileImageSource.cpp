// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/FileImageSource.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace quellmark {
namespace {

// Reads an image file through a descriptor that Rewind opens and Read advances. fd_ is -1 while
// nothing is open, so Read fails until a Rewind has succeeded. Reason words the failure from
// errno, so it must run before another call changes errno.
std::string Reason(const std::filesystem::path& path, const char* what) {
  return std::string(what) + " " + path.string() + ": " + std::generic_category().message(errno);
}

}  // namespace

FileImageSource::~FileImageSource() {
  Close();
}

void FileImageSource::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

Status FileImageSource::Rewind() {
  Close();
  fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | (links_ == Links::kRefuse ? O_NOFOLLOW : 0));
  if (fd_ < 0) return Failed{Reason(path_, "Cannot open")};
  return Status::Ok();
}

Result<std::size_t> FileImageSource::Read(std::span<std::uint8_t> buffer) {
  if (fd_ < 0) return Failed{"The image file is not open"};
  std::size_t total = 0;
  while (total < buffer.size()) {
    const ssize_t count = ::read(fd_, buffer.data() + total, buffer.size() - total);
    if (count < 0) {
      if (errno == EINTR) continue;
      return Failed{Reason(path_, "Cannot read")};
    }
    // Zero is the end of the file. A short read alone does not end the loop, so a total below the
    // buffer size means the end was reached.
    if (count == 0) break;
    total += static_cast<std::size_t>(count);
  }
  return total;
}

}  // namespace quellmark
