// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/FileImageSource.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace quellmark {
namespace {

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

bool FileImageSource::Rewind(std::string* error) {
  Close();
  fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | (links_ == Links::kRefuse ? O_NOFOLLOW : 0));
  if (fd_ < 0) {
    if (error) *error = Reason(path_, "Cannot open");
    return false;
  }
  return true;
}

std::optional<std::size_t> FileImageSource::Read(std::span<std::uint8_t> buffer,
                                                 std::string* error) {
  if (fd_ < 0) {
    if (error) *error = "The image file is not open";
    return std::nullopt;
  }
  std::size_t total = 0;
  while (total < buffer.size()) {
    const ssize_t count = ::read(fd_, buffer.data() + total, buffer.size() - total);
    if (count < 0) {
      if (errno == EINTR) continue;
      if (error) *error = Reason(path_, "Cannot read");
      return std::nullopt;
    }
    if (count == 0) break;
    total += static_cast<std::size_t>(count);
  }
  return total;
}

}  // namespace quellmark
