// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QStringList>
#include <QTranslator>

namespace quellmark {

// The windows in the user's language while an object of this class lives: the program's own
// texts from quellmark_<language>.qm, and Qt's standard buttons (Yes, No, OK, the file dialog)
// from its qtbase_<language>.qm where that is installed. English needs no file: without a
// translation every text shows as written.
class ProgramTranslation {
 public:
  // Looks for the program's file in |folders|, in order, for the languages of |locale|.
  ProgramTranslation(const QLocale& locale, const QStringList& folders);
  ~ProgramTranslation();
  ProgramTranslation(const ProgramTranslation&) = delete;
  ProgramTranslation& operator=(const ProgramTranslation&) = delete;

  // Where the translations of this program are: beside the program in the build tree, and under
  // the install prefix's share folder for an installed copy.
  static QStringList Folders();

  bool ProgramTranslated() const { return programLoaded_; }
  bool QtTranslated() const { return qtLoaded_; }
  // The program's translation file that was loaded; empty for English.
  QString ProgramFile() const { return program_.filePath(); }

 private:
  QTranslator program_;
  QTranslator qt_;
  bool programLoaded_ = false;
  bool qtLoaded_ = false;
};

}  // namespace quellmark
