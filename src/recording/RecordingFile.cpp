// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/RecordingFile.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <istream>
#include <streambuf>
#include <system_error>

#include "util/RegularFileReading.h"

namespace quellmark {
namespace {

// Reads a descriptor in chunks, for a stream; a read error ends the stream and is kept.
class DescriptorBuffer : public std::streambuf {
 public:
  // Borrows the descriptor and never closes it; the caller keeps it open while the stream is in
  // use.
  explicit DescriptorBuffer(int fd) : fd_(fd) {}
  int error() const { return error_; }

 protected:
  // Called when the chunk is used up. End of file and a read error both return eof, so only
  // error() tells them apart.
  int_type underflow() override {
    for (;;) {
      const ssize_t count = ::read(fd_, chunk_.data(), chunk_.size());
      // A signal interrupted the read before any data came; this is no failure, so try again.
      if (count < 0 && errno == EINTR) continue;
      if (count <= 0) {
        if (count < 0) error_ = errno;
        return traits_type::eof();
      }
      setg(chunk_.data(), chunk_.data(), chunk_.data() + count);
      // to_int_type keeps a 0xFF byte from looking like eof.
      return traits_type::to_int_type(chunk_[0]);
    }
  }

 private:
  int fd_;
  int error_ = 0;
  std::array<char, std::size_t{64} * 1024> chunk_{};
};

}  // namespace

std::variant<Recording, RecordingError> ReadRecordingFile(const std::string& path) {
  const OpenedRegularFile file = OpenRegularFile(path);
  if (file.status == FileReadStatus::kMissing) return RecordingError{0, "it does not exist"};
  if (file.status == FileReadStatus::kFailed) {
    return RecordingError{0, (file.wrongKind ? "it " : "it cannot be opened: ") + file.reason};
  }
  // Refuses by size before reading; ReadRecording counts again, as the file may grow meanwhile.
  if (file.size > kRecordingSizeLimit) {
    return RecordingError{0, "it has " + std::to_string(file.size) +
                                 " bytes; a recording has at most " +
                                 std::to_string(kRecordingSizeLimit)};
  }
  DescriptorBuffer buffer(file.fd.get());
  std::istream in(&buffer);
  std::variant<Recording, RecordingError> read = ReadRecording(in);
  // Checked first, because ReadRecording sees a failed read as the file's end and may have blamed
  // a line that is intact.
  if (buffer.error() != 0)
    return RecordingError{0,
                          "it cannot be read: " + std::generic_category().message(buffer.error())};
  return read;
}

}  // namespace quellmark
