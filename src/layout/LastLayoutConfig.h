// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

#include "layout/AppSettings.h"
#include "layout/LayoutConfigImage.h"
#include "util/TranslatableText.h"

namespace quellmark {

class LayoutEditor;

// The refusal of a 33rd code for one key, in the words the operator knows from the dialog.
inline constexpr char kMaximumLengthMessage[] = "Input arrived the maximum length!";

// What "Use last config" finds in a data folder: app.ini's settings (defaults where missing) and
// layout_config.bin when it is sound.
struct LastLayoutConfig {
  AppSettings settings;
  QString settingsError;                   // app.ini exists but could not be read
  std::optional<LayoutConfigImage> image;  // the file's bytes, zero past its end
  // No layout_config.bin: nothing is refused, the image in memory stays as it is.
  bool fileMissing = false;
  // Why the file was not loaded (unreadable or damaged), as one sentence for the operator; at
  // start-up it also says what is shown instead. Empty when it was loaded or is missing.
  TranslatableText problem;
};

// Reads |folder|'s layout_config.bin and app.ini. A file that is unreadable or damaged is never
// loaded.
LastLayoutConfig ReadLastLayoutConfig(const QString& folder, bool atStartUp);

// |problem| after "Use last config": the sentence that says nothing of the file was loaded.
TranslatableText KeysLeftAsTheyWere(TranslatableText problem);

// Puts what was read into |editor| as the dialog's loading does: the file's bytes over the image,
// then a change to the stored layout and the assignments unpacked.
void RestoreLastLayoutConfig(LayoutEditor& editor, const LastLayoutConfig& last);

}  // namespace quellmark
