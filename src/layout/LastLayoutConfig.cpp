// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/LastLayoutConfig.h"

#include <QDir>
#include <string>

#include "layout/LayoutCatalogue.h"
#include "layout/LayoutEditor.h"
#include "layout/LayoutFileBytes.h"
#include "layout/LayoutFileReading.h"

namespace quellmark {
namespace {

// Reads the stored settings and layout configuration from a folder and puts them into an editor.
// Reading and restoring are separate steps, so a caller can look at the problem text before the
// editor changes. The settings come first, because the stored layout index is needed to check the
// file and to name the layout in the start-up message. An image is kept only when the file passed
// the check; otherwise the result says whether it was missing or why it was refused.
constexpr char kContext[] = "LastLayoutConfig";

}  // namespace

LastLayoutConfig ReadLastLayoutConfig(const QString& folder, bool atStartUp) {
  LastLayoutConfig last;
  const AppSettingsReadResult settings = ReadAppSettings(folder);
  last.settings = settings.settings;
  last.settingsError = settings.error;

  const QString path = QDir(folder).filePath(QString::fromLatin1(kLayoutConfigFileName));
  const LayoutConfigBytes read = ReadLayoutConfigBytes(path.toStdString());
  if (read.status == LayoutConfigBytes::Status::kFailed) {
    last.problem = TranslatableText(kContext, QT_TRANSLATE_NOOP("LastLayoutConfig",
                                                                "The last configuration could not "
                                                                "be read: %1"))
                       .Arg(read.error);
  } else if (read.status == LayoutConfigBytes::Status::kMissing) {
    // Leaves the problem empty, so the start-up sentence below is not added for a missing file.
    last.fileMissing = true;
  } else {
    const LayoutFileRead checked = ReadLayoutDocument(read.bytes, last.settings.comboSel,
                                                      static_cast<std::size_t>(read.fileSize));
    if (checked) {
      // Only the image is taken from the checked document; the editor unpacks the assignments from
      // it later.
      last.image = checked.document->image;
    } else {
      last.problem = TranslatableText(kContext, QT_TRANSLATE_NOOP("LastLayoutConfig",
                                                                  "The last configuration %1 is "
                                                                  "damaged: %2."))
                         .Arg(path.toStdString())
                         .Arg(checked.reason);
    }
  }
  // The first message becomes %1 of the longer one. Name throws for an index outside 0-12, so
  // comboSel must be in range here.
  if (atStartUp && !last.problem.Empty()) {
    last.problem =
        TranslatableText(kContext, QT_TRANSLATE_NOOP("LastLayoutConfig",
                                                     "%1 It was not loaded: %2 is shown with no "
                                                     "key remapped."))
            .Arg(std::move(last.problem))
            .Arg(QString::fromStdU16String(
                     std::u16string(LayoutCatalogue::Name(last.settings.comboSel)))
                     .toStdString());
  }
  return last;
}

TranslatableText KeysLeftAsTheyWere(TranslatableText problem) {
  return TranslatableText(
             kContext, QT_TRANSLATE_NOOP("LastLayoutConfig", "%1 The keys were left as they were."))
      .Arg(std::move(problem));
}

void RestoreLastLayoutConfig(LayoutEditor& editor, const LastLayoutConfig& last) {
  // The bytes must be in place before RestoreAssignments, which unpacks from the image. Without a
  // loaded image the editor unpacks the one it already holds.
  if (last.image) editor.LoadBytes(*last.image);
  editor.RestoreAssignments(last.settings.comboSel);
}

}  // namespace quellmark
