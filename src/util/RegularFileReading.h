// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quellmark {

// A descriptor that is closed when it goes.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : fd_(fd) {}
  ~FileDescriptor();
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return fd_; }

 private:
  int fd_;
};

enum class FileReadStatus { kRead, kMissing, kFailed };

// A file opened for reading that is known to be a regular file.
struct OpenedRegularFile {
  FileReadStatus status = FileReadStatus::kMissing;
  FileDescriptor fd;        // open only for kRead
  std::uintmax_t size = 0;  // what the file system says the file holds
  // For kFailed: why, without the path ("is a directory", "is not a regular file", or the
  // system's reason); |wrongKind| tells the first two.
  std::string reason;
  bool wrongKind = false;
};

// Opens |path| (a link is followed) without blocking, so that a FIFO never waits for a writer,
// and keeps it only when it is a regular file: a folder, a FIFO or a device is refused before a
// byte is read. kMissing when nothing is at |path|.
OpenedRegularFile OpenRegularFile(const std::filesystem::path& path);

struct RegularFileBytes {
  FileReadStatus status = FileReadStatus::kMissing;
  std::vector<std::uint8_t> bytes;  // at most the limit asked for
  std::uintmax_t fileSize = 0;      // what the file held; what was read when it changed meanwhile
  std::string error;                // for kFailed: the path and the reason
};

// At most |limit| bytes of the regular file |path|, opened as OpenRegularFile does. A caller
// that must tell a file that is too long asks for one byte more than it accepts.
RegularFileBytes ReadRegularFile(const std::filesystem::path& path, std::size_t limit);

}  // namespace quellmark
