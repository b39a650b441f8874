// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>

#include "util/Result.h"

namespace quellmark {

// The private copy of a chosen firmware file that a transfer reads, made fresh for every
// transfer under a name of its own ("temp.quellmark-PID-XXXXXX") and deleted when this object
// goes, whatever the transfer's end. Copies left by a killed run are removed by the next one.
class TransferCopy {
 public:
  static constexpr const char* kBaseName = "temp";

  // Why no copy was made.
  enum class Failure {
    kSource,   // the chosen file cannot be opened or read, is no regular file, or is too large
    kCopy,     // the copy cannot be created or written (no space, no permission)
    kStopped,  // a stop request came first
  };
  struct CopyFailure {
    Failure failure;
    std::string reason;  // names the file
  };

  // Copies |source| into |folder|. The source is opened first and without blocking (a FIFO
  // or a device must not hang the transfer), must be a regular file whose length the image
  // header can carry, and must fit in the folder's free space. The copy trusts the size the
  // file states (fstat) and no more: a file that yields bytes beyond it, as /proc files that
  // state 0 do, is refused with the first chunk beyond it, before anything is sent. The stop
  // request is checked between chunks. The failure and its reason when no copy is made; nothing
  // is left behind then.
  // Whether |source| could be a copy's source, asked before anyone is asked to send it: a
  // regular file that can be opened for reading, or why not, in the words Make would use.
  static Status CheckSource(const std::filesystem::path& source);
  // A source whose size, modification or change time differs once it has been read from what
  // it was when opened (a file still being written) is refused too: the copy would hold a mix or
  // a prefix of it. |afterRead| (may be empty) runs once the last byte has been read, before the
  // source is looked at again.
  static Result<std::unique_ptr<TransferCopy>, CopyFailure> Make(
      const std::filesystem::path& source, const std::filesystem::path& folder,
      const std::stop_token& stop, const std::function<void()>& afterRead = {});
  ~TransferCopy();
  TransferCopy(const TransferCopy&) = delete;
  TransferCopy& operator=(const TransferCopy&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  TransferCopy(std::filesystem::path path, unsigned long device, unsigned long inode);

  std::filesystem::path path_;
  // Which file this copy is, so that only it is ever deleted.
  unsigned long device_;
  unsigned long inode_;
};

}  // namespace quellmark
