#include "update/TransferCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <array>
#include <cerrno>
#include <cstring>

#include "update/AtomicFileWriter.h"
#include "update/FileImageSource.h"
#include "update/UpdateLog.h"

namespace quellmark {
namespace {

constexpr std::size_t kCopyChunk = 64 * 1024;

std::string Reason(const std::string& what, const std::filesystem::path& path) {
  return what + " " + path.string() + ": " + std::strerror(errno);
}

// Removes a copy left by an earlier run, but only a regular file: anything else at that name
// (a link, a folder) is not ours to delete, and the copy is then not made.
bool RemoveStaleCopy(const std::filesystem::path& path, std::string* error) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return true;
    if (error) *error = Reason("Cannot examine", path);
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    if (error) *error = path.string() + " exists and is not a regular file";
    return false;
  }
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    if (error) *error = Reason("Cannot remove the earlier copy", path);
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<TransferCopy> TransferCopy::Make(const std::filesystem::path& source,
                                                 const std::filesystem::path& folder,
                                                 std::string* error) {
  const std::filesystem::path path = folder / kFileName;
  if (!RemoveStaleCopy(path, error)) return nullptr;

  FileImageSource input(source, FileImageSource::Links::kFollow);
  std::unique_ptr<AtomicFileWriter> output = AtomicFileWriter::Create(path, error);
  if (!output || !input.Rewind(error)) return nullptr;
  std::array<std::uint8_t, kCopyChunk> chunk;
  for (;;) {
    const std::optional<std::size_t> count = input.Read(chunk, error);
    if (!count) return nullptr;
    if (*count == 0) break;
    if (!output->Write(std::span(chunk).first(*count), error)) return nullptr;
  }
  // Created under a fresh name and renamed only where nothing is: never through a file or link
  // that appeared meanwhile.
  if (!output->Commit(AtomicFileWriter::Existing::kRefuse, error)) return nullptr;

  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    if (error) *error = Reason("Cannot examine", path);
    return nullptr;
  }
  return std::unique_ptr<TransferCopy>(new TransferCopy(path, info.st_dev, info.st_ino));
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
                                  << "-" << std::strerror(errno);
  }
}

}  // namespace quellmark
