// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/SharedLayoutFile.h"

#include <QtGlobal>
#include <cerrno>
#include <span>
#include <system_error>

#include "util/AtomicFileWriter.h"
#include "util/RegularFileReading.h"

namespace quellmark {

// Connects the JSON form of a layout to the disk. Reading settles the file's status and size first
// and hands only the bytes of an acceptable file to the JSON reader; a refusal before that carries
// a reason and no line. Writing passes the text's bytes on unchanged.
SharedLayoutRead ReadSharedLayoutFile(const std::string& path) {
  SharedLayoutRead read;
  // Asking for one byte beyond the limit lets the byte count alone show that a file is too long,
  // even when fileSize says less.
  const RegularFileBytes file = ReadRegularFile(path, kSharedLayoutSizeLimit + 1);
  if (file.status == FileReadStatus::kMissing) {
    read.problem.reason = TranslatableText::Verbatim("cannot read " + path + ": " +
                                                     std::generic_category().message(ENOENT));
    return read;
  }
  if (file.status == FileReadStatus::kFailed) {
    read.problem.reason = TranslatableText::Verbatim("cannot read " + file.error);
    return read;
  }
  if (file.fileSize > kSharedLayoutSizeLimit || file.bytes.size() > kSharedLayoutSizeLimit) {
    read.problem.reason =
        TranslatableText("LayoutTexts", QT_TRANSLATE_NOOP("LayoutTexts",
                                                          "the file has %1 bytes; a layout "
                                                          "file has at most %2"))
            .Arg(std::max<std::uintmax_t>(file.fileSize, file.bytes.size()))
            .Arg(kSharedLayoutSizeLimit);
    return read;
  }
  return ReadSharedLayoutJson(
      std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
}

Status WriteSharedLayoutFile(const std::string& path, const std::string& text) {
  return WriteFileAtomically(
      path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace quellmark
