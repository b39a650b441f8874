// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/AtomicFileWriter.h"

#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "util/FileReplacement.h"
#include "util/OwnTemporaryFile.h"

namespace quellmark {
namespace {

std::string Reason(const std::string& what, const std::filesystem::path& path) {
  return what + " " + path.string() + ": " + std::generic_category().message(errno);
}

// Gives |from| the name |to| only if |to| does not exist yet.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  // A file system without the flag: a hard link is just as exclusive.
  if (::link(from.c_str(), to.c_str()) != 0) return -1;
  ::unlink(from.c_str());
  return 0;
}

}  // namespace

std::unique_ptr<AtomicFileWriter> AtomicFileWriter::Create(const std::filesystem::path& target,
                                                           std::string* error, mode_t mode,
                                                           LinkHandling links) {
  std::string reason;
  const std::optional<ReplacementTarget> place = CheckReplacementTarget(target, links, &reason);
  if (!place) {
    if (error) *error = "Cannot replace " + target.string() + ": " + reason;
    return nullptr;
  }
  const std::filesystem::path folder = place->path.parent_path();
  const std::string base = place->path.filename().string();
  // What a killed write left beside the target would otherwise pile up there.
  RemoveStaleOwnTemporaryFiles(folder, base);
  std::optional<OwnTemporaryFile> file =
      CreateOwnTemporaryFile(folder.empty() ? "." : folder, base, mode, error);
  if (!file) return nullptr;
  std::unique_ptr<AtomicFileWriter> writer(new AtomicFileWriter(place->path, file->path, file->fd));
  if (place->existing && !TakePermissionsOf(file->fd, *place->existing, &reason)) {
    if (error) *error = "Cannot set the permissions of " + file->path.string() + ": " + reason;
    return nullptr;
  }
  return writer;
}

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target, std::filesystem::path temporary,
                                   int fd)
    : target_(std::move(target)), temporary_(std::move(temporary)), fd_(fd) {}

AtomicFileWriter::~AtomicFileWriter() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_) ::unlink(temporary_.c_str());
}

bool AtomicFileWriter::Write(std::span<const std::uint8_t> bytes, std::string* error) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t count = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (count < 0) {
      if (errno == EINTR) continue;
      if (error) *error = Reason("Cannot write", temporary_);
      return false;
    }
    done += static_cast<std::size_t>(count);
  }
  return true;
}

bool AtomicFileWriter::Commit(Existing existing, std::string* error) {
  if (::fsync(fd_) != 0) {
    if (error) *error = Reason("Cannot flush", temporary_);
    return false;
  }
  const int closed = ::close(fd_);
  fd_ = -1;
  if (closed != 0) {
    if (error) *error = Reason("Cannot close", temporary_);
    return false;
  }
  const int renamed = existing == Existing::kReplace
                          ? std::rename(temporary_.c_str(), target_.c_str())
                          : RenameNoReplace(temporary_, target_);
  if (renamed != 0) {
    if (error) *error = Reason("Cannot create", target_);
    return false;
  }
  committed_ = true;
  return true;
}

bool WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                         std::string* error) {
  std::unique_ptr<AtomicFileWriter> writer = AtomicFileWriter::Create(target, error);
  return writer && writer->Write(bytes, error) &&
         writer->Commit(AtomicFileWriter::Existing::kReplace, error);
}

}  // namespace quellmark
