// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <optional>

namespace quellmark {

// A settings file of "[section]" lines and plain "key=value" lines. A value is everything after
// the first '=' up to the end of its line or a NUL, kept byte for byte: commas, quotes, leading
// and trailing blanks and any Unicode text come back as written. Section and key names are compared
// without regard to ASCII case and blanks around them. Lines that are neither are kept as they
// are, and so are the other sections and keys when a value is set.
class IniFile {
 public:
  enum class Encoding {
    kUtf8,
    kUtf8Bom,
    kUtf16LittleEndian,  // with a byte-order mark
    kUtf16BigEndian,
    kUtf16LittleEndianNoMark,
    kUtf16BigEndianNoMark,
    kAnsi,  // the user's ANSI code page: a file that is not valid UTF-8
  };

  // UTF-16 with a byte-order mark, or without one when NUL bytes fall at every other position
  // as in ASCII text; UTF-8 with or without its mark; and a file that is not valid UTF-8 in the
  // user's ANSI code page, as the platform's own settings functions read it.
  static IniFile Parse(const QByteArray& bytes);
  // The lines in the file's own encoding and line ends.
  QByteArray Serialise() const;

  std::optional<QString> Value(const QString& section, const QString& key) const;
  // Replaces the key's value, or adds the key at the end of its section, or the section at the
  // end of the file. A line break cannot be stored in a value; each one becomes a blank.
  void SetValue(const QString& section, const QString& key, const QString& value);

  Encoding encoding() const { return encoding_; }

 private:
  struct Place {
    qsizetype sectionEnd = -1;  // the index after the section's last line, or -1 without it
    qsizetype keyLine = -1;     // the line that holds the key, or -1
  };
  Place Find(const QString& section, const QString& key) const;

  QStringList lines_;
  Encoding encoding_ = Encoding::kUtf8;
  int codePage_ = 0;  // for kAnsi
  bool crlf_ = false;
};

struct IniReadResult {
  IniFile file;
  bool found = false;  // false: the file is missing and |file| is empty
  QString error;       // set when the file exists but could not be read
};
// A settings file of this program holds a few hundred bytes; one past this is refused unread.
inline constexpr std::size_t kIniFileSizeLimit = std::size_t{64} * 1024;
// Reads |path| only when it is a regular file, without blocking and with the bound above, so that
// a FIFO, a device or a huge file is refused at once with the reason.
IniReadResult ReadIniFile(const QString& path);

struct IniWriteResult {
  bool written = false;
  QString error;  // the path and the system's reason

  explicit operator bool() const { return written; }
};
// Writes to a temporary file beside |path| and renames it into place, as WriteFileAtomically does
// (through a link to the user's own file; never with wider permissions than the file replaced).
[[nodiscard]] IniWriteResult WriteIniFile(const QString& path, const IniFile& file);

}  // namespace quellmark
