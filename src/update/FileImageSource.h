// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

#include "update/ImageSource.h"

namespace quellmark {

// An image file, opened afresh by every Rewind and read in pieces.
class FileImageSource final : public ImageSource {
 public:
  enum class Links {
    kRefuse,  // a file the program made itself: a link at its name is not it
    kFollow,  // a file the operator chose
  };

  explicit FileImageSource(std::filesystem::path path, Links links = Links::kRefuse)
      : path_(std::move(path)), links_(links) {}
  ~FileImageSource() override;
  FileImageSource(const FileImageSource&) = delete;
  FileImageSource& operator=(const FileImageSource&) = delete;

  Status Rewind() override;
  Result<std::size_t> Read(std::span<std::uint8_t> buffer) override;

 private:
  void Close();

  std::filesystem::path path_;
  Links links_;
  int fd_ = -1;
};

}  // namespace quellmark
