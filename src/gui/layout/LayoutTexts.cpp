// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/layout/LayoutTexts.h"

#include <QCoreApplication>
#include <QStringList>

#include "layout/LayoutCatalogue.h"
#include "layout/LayoutConfigImage.h"
#include "layout/LayoutEditor.h"
#include "layout/LayoutFileReading.h"
#include "util/HexText.h"

namespace quellmark {
namespace {

// Puts into translated words why a layout could not be packed and what is odd about a layout file.
// PackResultText maps a status to one sentence with its numbers. LayoutFileProblemsText takes the
// header fields from ReadLayoutFile, then unpacks the same image in a LayoutEditor of its own for
// the counts found among the keys.
struct LayoutTexts {
  Q_DECLARE_TR_FUNCTIONS(LayoutTexts)
};

}  // namespace

QString PackResultText(const PackResult& result) {
  switch (result.status) {
    case PackStatus::kPacked:
      return {};
    case PackStatus::kTooManyCodes:
      return LayoutTexts::tr("Key %1 has more than %2 codes.")
          .arg(result.keyWithTooManyCodes)
          .arg(kMaxCodesPerKey);
    case PackStatus::kTooManyKeys:
      return LayoutTexts::tr("%1 keys are remapped; the configuration holds %2 at most.")
          .arg(result.remappedKeys)
          .arg(kMaxRemappedKeys);
    case PackStatus::kDataAreaFull:
      return LayoutTexts::tr(
                 "The remapped keys need %1 bytes; the configuration holds %2. Remove some codes "
                 "and try again.")
          .arg(result.bytesNeeded)
          .arg(kDataAreaSize);
  }
  // A status without a case above ends here with the same empty text as kPacked, so a new kind of
  // failure needs its own case.
  return {};
}

QString LayoutFileProblemsText(std::span<const std::uint8_t> bytes, int layout,
                               std::size_t fileSize) {
  const LayoutFileContents file = ReadLayoutFile(bytes, layout, fileSize);
  // What the reading found when it unpacked the keys, which the contents keep only as sentences.
  LayoutEditor editor;
  // The order matters: Unpack reports on the bytes LoadBytes put in, read under the layout Open
  // chose.
  editor.Open(layout);
  editor.LoadBytes(file.image);
  const UnpackReport report = editor.Unpack();

  QStringList problems;
  // The size judged is file.fileSize, not bytes.size(); the caller gives it separately from the
  // bytes. A file of 4000 bytes is told as short and one of 5000 as long, while exactly 4096 adds
  // nothing.
  if (file.fileSize < kLayoutConfigImageSize) {
    problems << LayoutTexts::tr("the file has %1 bytes of 4096").arg(file.fileSize);
  } else if (file.fileSize > kLayoutConfigImageSize) {
    problems << LayoutTexts::tr(
                    "the file has %1 bytes; only the first 4096 are a layout "
                    "configuration")
                    .arg(file.fileSize);
  }
  if (file.magic != kLayoutConfigMagic) {
    problems << LayoutTexts::tr("the magic number is 0x%1, not 0xABCD1234")
                    .arg(QString::fromStdString(HexText(file.magic, 8)));
  }
  // One wrong count is enough to name both: 8 and 100 reads "the record counts are 8 and 100, not
  // 8 and 104".
  if (file.vendorRecords != 8 || file.otherRecords != 104) {
    problems << LayoutTexts::tr("the record counts are %1 and %2, not 8 and 104")
                    .arg(file.vendorRecords)
                    .arg(file.otherRecords);
  }
  // A length of exactly 16 fills the name field and is no problem.
  if (file.bluetoothNameLength > static_cast<int>(kDeviceNameSize)) {
    problems << LayoutTexts::tr("the Bluetooth name length is %1, above 16")
                    .arg(file.bluetoothNameLength);
  }
  // With 120 declared and 104 read, the text gives 120 as n.
  if (report.declaredKeys > report.headersRead) {
    problems << LayoutTexts::tr(
                    "n is %1; at most 104 keys are remapped, so only 104 headers were read")
                    .arg(report.declaredKeys);
  }
  if (report.headersWithoutKey > 0) {
    // tr() fills %n from the count and picks the plural form by it; arg() then puts the layout's
    // name into %1.
    problems << LayoutTexts::tr(
                    "%n remap header(s) name a code that no key sends under %1; skipped with "
                    "their codes",
                    nullptr, report.headersWithoutKey)
                    .arg(QString::fromStdU16String(std::u16string(LayoutCatalogue::Name(layout))));
  }
  if (report.countsCut > 0) {
    problems << LayoutTexts::tr("%n key(s) have more than 32 codes; the first 32 were kept",
                                nullptr, report.countsCut);
  }
  if (report.listsCut > 0) {
    problems << LayoutTexts::tr("%n code list(s) run past the end of the file; cut there", nullptr,
                                report.listsCut);
  }
  if (report.keysNamedAgain > 0) {
    problems << LayoutTexts::tr(
        "%n remap header(s) name a key that an earlier header named; the later one "
        "counts",
        nullptr, report.keysNamedAgain);
  }
  // Each check adds its own entry, so several problems are told together in the order above; with
  // none the text is empty.
  return problems.join(QStringLiteral("; "));
}

}  // namespace quellmark
