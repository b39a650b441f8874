// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "util/FileReplacement.h"
#include "util/Result.h"

namespace quellmark {

// Writes a file through a fresh temporary file next to it that takes its name only once every
// byte is on disk, so a crash never leaves a half-written file under the real name. The
// temporary file is removed if the writer is dropped without Commit.
class AtomicFileWriter {
 public:
  // How Commit treats a file already at the target name.
  enum class Existing {
    kReplace,  // take its place (layout_config.bin)
    kRefuse,   // fail instead (a copy that must be made fresh)
  };

  // Creates the temporary file in the target's folder with |mode| as the umask leaves it, after
  // removing what killed writes of this program left there. What is at |target| must be
  // nothing or a regular file of the user's (CheckReplacementTarget); a file that is replaced
  // passes its permissions and group on, so that no more users can read the new one. A link is
  // written through by default: the file it names is replaced and the link keeps working.
  // The reason when it cannot.
  static Result<std::unique_ptr<AtomicFileWriter>> Create(
      const std::filesystem::path& target, mode_t mode = 0666,
      LinkHandling links = LinkHandling::kWriteThrough);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  Status Write(std::span<const std::uint8_t> bytes);
  // Flushes to disk and gives the file its real name.
  Status Commit(Existing existing);

 private:
  AtomicFileWriter(std::filesystem::path target, std::filesystem::path temporary, int fd);

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int fd_;
  bool committed_ = false;
};

// The whole of |bytes| to |target|, replacing what was there as Create allows; the reason on
// failure.
Status WriteFileAtomically(const std::filesystem::path& target,
                           std::span<const std::uint8_t> bytes);

}  // namespace quellmark
