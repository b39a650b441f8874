#pragma once

#include <filesystem>

#include "update/ImageSource.h"

namespace quellmark {

// An image file, opened afresh by every Rewind (never through a symbolic link) and read in
// pieces.
class FileImageSource final : public ImageSource {
 public:
  explicit FileImageSource(std::filesystem::path path) : path_(std::move(path)) {}
  ~FileImageSource() override;
  FileImageSource(const FileImageSource&) = delete;
  FileImageSource& operator=(const FileImageSource&) = delete;

  bool Rewind(std::string* error) override;
  std::optional<std::size_t> Read(std::span<std::uint8_t> buffer, std::string* error) override;

 private:
  void Close();

  std::filesystem::path path_;
  int fd_ = -1;
};

}  // namespace quellmark
