// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/IniFile.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cstdint>
#include <span>

#include "layout/AnsiCodePage.h"
#include "util/AtomicFileWriter.h"
#include "util/RegularFileReading.h"

namespace quellmark {
namespace {

// Loads a settings file into a list of text lines, looks up and changes values in that list, and
// writes it back in the encoding it was read in. ReadIniFile bounds the read and hands the bytes
// to Parse, which notes encoding, code page and line ends for Serialise. Value and SetValue both
// locate their line through Find. Changes stay in memory until WriteIniFile serialises the lines
// and replaces the file.
QString SectionOfLine(const QString& line) {
  const QString trimmed = line.trimmed();
  if (!trimmed.startsWith(u'[') || !trimmed.endsWith(u']')) return {};
  return trimmed.mid(1, trimmed.size() - 2).trimmed();
}

// Needed beside SectionOfLine, whose empty result can mean either "[]" or a line that is no
// section line.
bool IsSectionLine(const QString& line) {
  const QString trimmed = line.trimmed();
  return trimmed.startsWith(u'[') && trimmed.endsWith(u']');
}

bool SameName(const QString& a, const QString& b) {
  return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// ASCII text in UTF-16 has a NUL in every code unit's high byte. Settings files are mostly
// ASCII (section and key names), so NULs in more than half of the odd bytes and in few even ones
// mean UTF-16 little-endian; the other way round, big-endian.
std::optional<IniFile::Encoding> Utf16WithoutMark(const QByteArray& bytes) {
  if (bytes.size() < 2 || bytes.size() % 2 != 0) return std::nullopt;
  qsizetype evenNuls = 0;
  qsizetype oddNuls = 0;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\0') ++(i % 2 == 0 ? evenNuls : oddNuls);
  }
  const qsizetype units = bytes.size() / 2;
  // "[a]" and a line feed in little-endian are 8 bytes, 4 units: 4 odd NULs and no even ones, so 8
  // > 4 and 0 < 4 hold.
  if (oddNuls * 2 > units && evenNuls * 4 < oddNuls) {
    return IniFile::Encoding::kUtf16LittleEndianNoMark;
  }
  if (evenNuls * 2 > units && oddNuls * 4 < evenNuls)
    return IniFile::Encoding::kUtf16BigEndianNoMark;
  return std::nullopt;
}

QString DecodeAnsiText(const QByteArray& bytes, int codePage) {
  const std::u16string text =
      DecodeAnsi(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                           static_cast<std::size_t>(bytes.size())),
                 codePage);
  return QString::fromStdU16String(text);
}

QByteArray EncodeAnsiText(const QString& text, int codePage) {
  const AnsiText encoded = EncodeAnsi(text.toStdU16String(), codePage, SIZE_MAX);
  return QByteArray(reinterpret_cast<const char*>(encoded.bytes.data()),
                    static_cast<qsizetype>(encoded.bytes.size()));
}

}  // namespace

IniFile IniFile::Parse(const QByteArray& bytes) {
  IniFile file;
  QString text;
  if (bytes.startsWith("\xFF\xFE")) {
    file.encoding_ = Encoding::kUtf16LittleEndian;
    text = QStringDecoder(QStringDecoder::Utf16LE).decode(bytes.mid(2));
  } else if (bytes.startsWith("\xFE\xFF")) {
    file.encoding_ = Encoding::kUtf16BigEndian;
    text = QStringDecoder(QStringDecoder::Utf16BE).decode(bytes.mid(2));
  } else if (bytes.startsWith("\xEF\xBB\xBF")) {
    file.encoding_ = Encoding::kUtf8Bom;
    text = QString::fromUtf8(bytes.mid(3));
  } else if (const std::optional<Encoding> utf16 = Utf16WithoutMark(bytes)) {
    // This test has to precede UTF-8: a NUL is valid there, so ASCII text in UTF-16 would decode
    // without error and keep its NULs.
    file.encoding_ = *utf16;
    text = QStringDecoder(*utf16 == Encoding::kUtf16LittleEndianNoMark ? QStringDecoder::Utf16LE
                                                                       : QStringDecoder::Utf16BE)
               .decode(bytes);
  } else {
    QStringDecoder utf8(QStringDecoder::Utf8);
    text = utf8.decode(bytes);
    // Only a decoding error leads to the ANSI code page; pure ASCII stays UTF-8.
    if (utf8.hasError()) {
      file.encoding_ = Encoding::kAnsi;
      file.codePage_ = UserAnsiCodePage();
      text = DecodeAnsiText(bytes, file.codePage_);
    }
  }
  // One CRLF anywhere makes Serialise end every line with CRLF, so mixed line ends become uniform.
  file.crlf_ = text.contains(QStringLiteral("\r\n"));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // Without this, split would give an empty last line and each load and save would add a blank
  // line. Serialise ends every line, so a file lacking the final line end gains one.
  if (text.endsWith(u'\n')) text.chop(1);
  if (!text.isEmpty()) file.lines_ = text.split(u'\n');
  return file;
}

QByteArray IniFile::Serialise() const {
  const QString lineEnd = crlf_ ? QStringLiteral("\r\n") : QStringLiteral("\n");
  QString text;
  for (const QString& line : lines_)
    text += line + lineEnd;
  switch (encoding_) {
    case Encoding::kUtf16LittleEndian:
      // The encoder writes no byte-order mark by default, so it is put in front here.
      return QByteArray("\xFF\xFE", 2) + QStringEncoder(QStringEncoder::Utf16LE).encode(text);
    case Encoding::kUtf16BigEndian:
      return QByteArray("\xFE\xFF", 2) + QStringEncoder(QStringEncoder::Utf16BE).encode(text);
    case Encoding::kUtf16LittleEndianNoMark:
      return QStringEncoder(QStringEncoder::Utf16LE).encode(text);
    case Encoding::kUtf16BigEndianNoMark:
      return QStringEncoder(QStringEncoder::Utf16BE).encode(text);
    case Encoding::kAnsi:
      return EncodeAnsiText(text, codePage_);
    case Encoding::kUtf8Bom:
      return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case Encoding::kUtf8:
      break;
  }
  return text.toUtf8();
}

IniFile::Place IniFile::Find(const QString& section, const QString& key) const {
  Place place;
  bool inSection = false;
  for (qsizetype i = 0; i < lines_.size(); ++i) {
    const QString& line = lines_[i];
    if (IsSectionLine(line)) {
      // The search ends at the next section line; a second section of the same name is not looked
      // at.
      if (inSection) return place;
      inSection = SameName(SectionOfLine(line), section);
      if (inSection) place.sectionEnd = i + 1;
      continue;
    }
    if (!inSection) continue;
    // Blank lines do not move the end. With "[A]", "x=1", "" and "[B]", it stays 2 for A, so a new
    // key lands above the blank line.
    if (!line.trimmed().isEmpty()) place.sectionEnd = i + 1;
    const qsizetype equals = line.indexOf(u'=');
    // A line starting with '=' has no key name and is passed over. Of duplicate keys the first one
    // counts.
    if (equals > 0 && place.keyLine < 0 && SameName(line.left(equals), key)) place.keyLine = i;
  }
  return place;
}

std::optional<QString> IniFile::Value(const QString& section, const QString& key) const {
  const Place place = Find(section, key);
  // An absent key gives nullopt, while "key=" gives an empty string.
  if (place.keyLine < 0) return std::nullopt;
  const QString& line = lines_[place.keyLine];
  // Find matches only lines with '=', so the index is valid. Later ones belong to the value:
  // "a=b=c" gives "b=c".
  const QString value = line.mid(line.indexOf(u'=') + 1);
  // As the platform's settings functions read it: a value ends at a NUL.
  return value.left(value.indexOf(QChar(u'\0')));
}

void IniFile::SetValue(const QString& section, const QString& key, const QString& value) {
  QString oneLine = value;
  // A line break left in would become a separate line at the next Parse. A CRLF pair turns into
  // two blanks.
  oneLine.replace(u'\r', u' ').replace(u'\n', u' ');
  const QString line = key + u'=' + oneLine;
  const Place place = Find(section, key);
  if (place.keyLine >= 0) {
    // The whole line is replaced, so the key takes the caller's spelling and loses blanks around
    // it.
    lines_[place.keyLine] = line;
  } else if (place.sectionEnd >= 0) {
    lines_.insert(place.sectionEnd, line);
  } else {
    lines_ << u'[' + section + u']' << line;
  }
}

IniReadResult ReadIniFile(const QString& path) {
  IniReadResult result;
  // One byte past the limit tells a file that is too long; a device would never end.
  const RegularFileBytes read =
      ReadRegularFile(QFile::encodeName(path).toStdString(), kIniFileSizeLimit + 1);
  if (read.status == FileReadStatus::kMissing) return result;
  if (read.status == FileReadStatus::kFailed) {
    result.error = QString::fromStdString(read.error);
    return result;
  }
  // 65536 bytes still pass. The message uses fileSize because the bytes read stop just past the
  // limit.
  if (read.bytes.size() > kIniFileSizeLimit) {
    result.error =
        QStringLiteral("%1: has %2 bytes; a settings file of this program has at most %3")
            .arg(path)
            .arg(read.fileSize)
            .arg(kIniFileSizeLimit);
    return result;
  }
  // Set only after every refusal, so a caller must check the error before taking false to mean a
  // missing file.
  result.found = true;
  result.file = IniFile::Parse(QByteArray(reinterpret_cast<const char*>(read.bytes.data()),
                                          static_cast<qsizetype>(read.bytes.size())));
  return result;
}

IniWriteResult WriteIniFile(const QString& path, const IniFile& file) {
  IniWriteResult result;
  // Held in a local because the span passed below points into it.
  const QByteArray bytes = file.Serialise();
  if (const Status status =
          WriteFileAtomically(QFile::encodeName(path).toStdString(),
                              std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                        static_cast<std::size_t>(bytes.size())));
      !status) {
    result.error = path + QStringLiteral(": ") + QString::fromStdString(status.error());
    return result;
  }
  result.written = true;
  return result;
}

}  // namespace quellmark
