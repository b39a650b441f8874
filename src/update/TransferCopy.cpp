// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/TransferCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QString>
#include <array>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <system_error>
#include <utility>

#include "update/UpdateLog.h"
#include "util/OwnTemporaryFile.h"

namespace quellmark {
namespace {

constexpr std::size_t kCopyChunk = std::size_t{64} * 1024;
// The image header carries the length in 32 bits.
constexpr std::uint64_t kLargestImage = std::numeric_limits<std::uint32_t>::max();

std::string Reason(const std::string& what, const std::filesystem::path& path) {
  return what + " " + path.string() + ": " + std::generic_category().message(errno);
}

// What a file that is not a regular file is, in words.
std::string KindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a file";
}

std::string NotRegular(const std::filesystem::path& path, mode_t mode) {
  return path.string() + " is " + KindOf(mode) + ", not a regular file";
}

// Closes a descriptor when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Opens |source| for reading as a copy's source: a regular file, or why not. |info| is its
// status.
Result<Descriptor> OpenSource(const std::filesystem::path& source, struct stat& info) {
  // Without O_NONBLOCK, opening a FIFO waits for a writer, for ever; a regular file ignores it.
  Descriptor input(::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (input.get() < 0) {
    const int openError = errno;
    // A socket cannot be opened at all: say what it is rather than "No such device".
    if (::stat(source.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
      return Failed{NotRegular(source, info.st_mode)};
    errno = openError;
    return Failed{Reason("Cannot open", source)};
  }
  if (::fstat(input.get(), &info) != 0) return Failed{Reason("Cannot examine", source)};
  if (!S_ISREG(info.st_mode)) return Failed{NotRegular(source, info.st_mode)};
  return input;
}

bool SameTime(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Its size, its content's time or its status's time moved between the two looks.
bool ChangedWhileRead(const struct stat& before, const struct stat& after) {
  return before.st_size != after.st_size || !SameTime(before.st_mtim, after.st_mtim) ||
         !SameTime(before.st_ctim, after.st_ctim);
}

bool WriteAll(int fd, const std::uint8_t* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t count = ::write(fd, bytes, size);
    if (count < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += count;
    size -= static_cast<std::size_t>(count);
  }
  return true;
}

}  // namespace

Status TransferCopy::CheckSource(const std::filesystem::path& source) {
  struct stat info {};
  const Result<Descriptor> opened = OpenSource(source, info);
  if (!opened) return Failed{opened.error()};
  return Status::Ok();
}

Result<std::unique_ptr<TransferCopy>, TransferCopy::CopyFailure> TransferCopy::Make(
    const std::filesystem::path& source, const std::filesystem::path& folder,
    const std::stop_token& stop, const std::function<void()>& afterRead) {
  auto fail = [](Failure why,
                 std::string reason) -> Result<std::unique_ptr<TransferCopy>, CopyFailure> {
    return Failed{CopyFailure{why, std::move(reason)}};
  };

  struct stat sourceInfo {};
  Result<Descriptor> opened = OpenSource(source, sourceInfo);
  if (!opened) return fail(Failure::kSource, opened.error());
  const Descriptor input = std::move(*opened);
  const auto size = static_cast<std::uint64_t>(sourceInfo.st_size);
  if (size > kLargestImage) {
    return fail(Failure::kSource, source.string() + " is " + std::to_string(size) +
                                      " bytes; an image can have at most " +
                                      std::to_string(kLargestImage) + " bytes");
  }
  if (stop.stop_requested()) return fail(Failure::kStopped, "stopped before the copy was made");

  // The chosen file stays even when its name looks like a leftover of ours.
  RemoveStaleOwnTemporaryFiles(folder, kBaseName, &sourceInfo);
  // Only its owner may read the copy, whoever may read the source.
  const Result<OwnTemporaryFile> file = CreateOwnTemporaryFile(folder, kBaseName, 0600);
  if (!file) return fail(Failure::kCopy, file.error());
  const Descriptor output(file->fd);
  struct stat copyInfo {};
  if (::fstat(output.get(), &copyInfo) != 0) {
    ::unlink(file->path.c_str());
    return fail(Failure::kCopy, Reason("Cannot examine", file->path));
  }
  // From here on the copy goes whenever this function or the transfer ends.
  std::unique_ptr<TransferCopy> copy(
      new TransferCopy(file->path, copyInfo.st_dev, copyInfo.st_ino));

  struct statvfs space {};
  if (::fstatvfs(output.get(), &space) == 0) {
    const std::uint64_t available = std::uint64_t{space.f_bavail} * space.f_frsize;
    if (available < size) {
      return fail(Failure::kCopy, "Not enough space for " + file->path.string() + ": " +
                                      std::to_string(size) + " bytes needed, " +
                                      std::to_string(available) + " free");
    }
  }

  // The stated size is what the space check and the image header rely on, so the copy takes no
  // more: a file that yields more (a /proc or /sys file states 0 and yields any amount, a file
  // still being written grows) is refused with the first chunk that goes beyond it. Whole
  // chunks are read, as some /proc files (pagemap) refuse reads of fewer than 8 bytes.
  std::array<std::uint8_t, kCopyChunk> chunk;
  std::uint64_t copied = 0;
  for (;;) {
    if (stop.stop_requested()) return fail(Failure::kStopped, "stopped while copying");
    const ssize_t count = ::read(input.get(), chunk.data(), chunk.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      return fail(Failure::kSource, Reason("Cannot read", source));
    }
    if (count == 0) break;
    copied += static_cast<std::uint64_t>(count);
    if (copied > size) {
      return fail(Failure::kSource, source.string() + " yields more bytes than the " +
                                        std::to_string(size) +
                                        " its size states (a file of /proc or /sys, or one "
                                        "still being written)");
    }
    if (!WriteAll(output.get(), chunk.data(), static_cast<std::size_t>(count)))
      return fail(Failure::kCopy, Reason("Cannot write", file->path));
  }
  if (afterRead) afterRead();
  // Appended to after the last read, or rewritten in place while it was read: the copy is not
  // the file the user chose to send.
  struct stat afterInfo {};
  if (::fstat(input.get(), &afterInfo) != 0)
    return fail(Failure::kSource, Reason("Cannot examine", source));
  if (ChangedWhileRead(sourceInfo, afterInfo)) {
    return fail(Failure::kSource, source.string() + " changed while it was copied (" +
                                      std::to_string(size) + " bytes before, " +
                                      std::to_string(afterInfo.st_size) +
                                      " after); send it again once it is complete");
  }
  return copy;
}

TransferCopy::TransferCopy(std::filesystem::path path, unsigned long device, unsigned long inode)
    : path_(std::move(path)), device_(device), inode_(inode) {}

TransferCopy::~TransferCopy() {
  struct stat info {};
  if (::lstat(path_.c_str(), &info) != 0 || info.st_dev != device_ || info.st_ino != inode_) {
    return;  // already gone, or no longer our copy
  }
  if (::unlink(path_.c_str()) != 0) {
    qCWarning(lcUpdate).noquote() << "Cannot delete the copy" << QString::fromStdString(path_)
                                  << "-" << std::generic_category().message(errno).c_str();
  }
}

}  // namespace quellmark
