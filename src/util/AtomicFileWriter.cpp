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

// Writes a file under a temporary name and renames it once its bytes are flushed. Create checks
// the target and opens the temporary file, Write appends to it, and Commit flushes, closes and
// renames, in that order. Until the rename succeeds the destructor still removes the temporary
// file, so each early return cleans up after itself. Error texts are built from errno, so they
// must be made right after the call that failed.
std::string Reason(const std::string& what, const std::filesystem::path& path) {
  return what + " " + path.string() + ": " + std::generic_category().message(errno);
}

// Gives |from| the name |to| only if |to| does not exist yet.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // Only these two errors mean that the flag is unsupported. Others, such as EEXIST for a taken
  // name, go back to the caller with errno intact.
  if (errno != EINVAL && errno != ENOSYS) return -1;
  // A file system without the flag: a hard link is just as exclusive.
  if (::link(from.c_str(), to.c_str()) != 0) return -1;
  ::unlink(from.c_str());
  return 0;
}

}  // namespace

Result<std::unique_ptr<AtomicFileWriter>> AtomicFileWriter::Create(
    const std::filesystem::path& target, mode_t mode, LinkHandling links) {
  const Result<ReplacementTarget> place = CheckReplacementTarget(target, links);
  if (!place) return Failed{"Cannot replace " + target.string() + ": " + place.error()};
  const std::filesystem::path folder = place->path.parent_path();
  const std::string base = place->path.filename().string();
  // What a killed write left beside the target would otherwise pile up there.
  RemoveStaleOwnTemporaryFiles(folder, base);
  // A bare file name has an empty parent path, which stands for the current folder.
  const Result<OwnTemporaryFile> file =
      CreateOwnTemporaryFile(folder.empty() ? "." : folder, base, mode);
  // Named by the file being written: the temporary name means nothing to the user.
  if (!file) {
    // Keeps only what follows the last ": ", so an error ending in ": No space left on device"
    // becomes "Cannot create", the target's path and that reason.
    const std::size_t reason = file.error().rfind(": ");
    return Failed{
        "Cannot create " + place->path.string() +
        (reason == std::string::npos ? ": " + file.error() : file.error().substr(reason))};
  }
  // The writer owns the descriptor and the temporary file from here on, so a failure to set the
  // permissions below closes and removes both.
  std::unique_ptr<AtomicFileWriter> writer(new AtomicFileWriter(place->path, file->path, file->fd));
  if (place->existing) {
    if (const Status taken = TakePermissionsOf(file->fd, *place->existing); !taken) {
      return Failed{"Cannot set the permissions of " + place->path.string() + ": " + taken.error()};
    }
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

Status AtomicFileWriter::Write(std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t count = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (count < 0) {
      // A signal came before anything was written, so the same bytes are tried again.
      if (errno == EINTR) continue;
      return Failed{Reason("Cannot write", target_)};
    }
    // A write may take fewer bytes than asked; the loop goes on from the first one not yet
    // written.
    done += static_cast<std::size_t>(count);
  }
  return Status::Ok();
}

Status AtomicFileWriter::Commit(Existing existing) {
  if (::fsync(fd_) != 0) return Failed{Reason("Cannot flush", target_)};
  const int closed = ::close(fd_);
  // Cleared even when close fails, so that the destructor does not close the same number again
  // after it may have been reused.
  fd_ = -1;
  if (closed != 0) return Failed{Reason("Cannot close", target_)};
  const int renamed = existing == Existing::kReplace
                          ? std::rename(temporary_.c_str(), target_.c_str())
                          : RenameNoReplace(temporary_, target_);
  if (renamed != 0) return Failed{Reason("Cannot create", target_)};
  // From now on the temporary name is gone, and the destructor must not unlink it.
  committed_ = true;
  return Status::Ok();
}

Status WriteFileAtomically(const std::filesystem::path& target,
                           std::span<const std::uint8_t> bytes) {
  const Result<std::unique_ptr<AtomicFileWriter>> writer = AtomicFileWriter::Create(target);
  if (!writer) return Failed{writer.error()};
  // On failure the writer is dropped without Commit, which leaves the old target untouched.
  if (Status written = (*writer)->Write(bytes); !written) return written;
  return (*writer)->Commit(AtomicFileWriter::Existing::kReplace);
}

}  // namespace quellmark
