#include "layout/LayoutFileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace quellmark {
namespace {

struct FileDescriptor {
  explicit FileDescriptor(int descriptor) : fd(descriptor) {}
  int fd;
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() { ::close(fd); }
};

}  // namespace

LayoutConfigBytes ReadLayoutConfigBytes(const std::string& path) {
  LayoutConfigBytes result;
  const auto fail = [&](const std::string& reason) {
    result.status = LayoutConfigBytes::Status::kFailed;
    result.error = path + ": " + reason;
    result.bytes.clear();
    return result;
  };
  const auto failWithErrno = [&] { return fail(std::generic_category().message(errno)); };

  // Not blocking: opening a FIFO for reading would otherwise wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT) return result;
    return failWithErrno();
  }
  const FileDescriptor closer{fd};
  struct stat status {};
  if (::fstat(fd, &status) != 0) return failWithErrno();
  if (S_ISDIR(status.st_mode)) return fail("is a directory");
  if (!S_ISREG(status.st_mode)) return fail("is not a regular file");
  result.fileSize = static_cast<std::uintmax_t>(status.st_size);

  result.bytes.resize(kLayoutConfigReadLimit);
  std::size_t filled = 0;
  while (filled < result.bytes.size()) {
    const ssize_t count = ::read(fd, result.bytes.data() + filled, result.bytes.size() - filled);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return failWithErrno();
    if (count == 0) break;
    filled += static_cast<std::size_t>(count);
  }
  result.bytes.resize(filled);
  // A file that grew or shrank while it was read: what was read counts.
  if (filled < kLayoutConfigReadLimit || result.fileSize < filled) result.fileSize = filled;
  result.status = LayoutConfigBytes::Status::kRead;
  return result;
}

}  // namespace quellmark
