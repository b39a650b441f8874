#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace quellmark {

// The copy "temp" of a chosen firmware file that a transfer reads, made fresh for every
// transfer and deleted when this object goes, whatever the transfer's end.
class TransferCopy {
 public:
  static constexpr const char* kFileName = "temp";

  // Copies |source| to |folder|/temp. A stale copy is removed first, but only when it is a
  // regular file; the new one is created exclusively, never through an existing file or link.
  // Null with the reason when |source| cannot be read or the copy cannot be made.
  static std::unique_ptr<TransferCopy> Make(const std::filesystem::path& source,
                                            const std::filesystem::path& folder,
                                            std::string* error);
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
