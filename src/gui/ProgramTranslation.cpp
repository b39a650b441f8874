// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/ProgramTranslation.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>

namespace quellmark {

ProgramTranslation::ProgramTranslation(const QLocale& locale, const QStringList& folders) {
  for (const QString& folder : folders) {
    if (program_.load(locale, QStringLiteral("quellmark"), QStringLiteral("_"), folder)) {
      programLoaded_ = QCoreApplication::installTranslator(&program_);
      break;
    }
  }
  // Qt's buttons follow the program's language only: a window whose own texts stay English
  // does not get Yes and No in another language.
  if (!programLoaded_) return;
  const QLocale language(program_.language());
  if (qt_.load(language, QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    qtLoaded_ = QCoreApplication::installTranslator(&qt_);
  }
}

ProgramTranslation::~ProgramTranslation() {
  if (qtLoaded_) QCoreApplication::removeTranslator(&qt_);
  if (programLoaded_) QCoreApplication::removeTranslator(&program_);
}

QStringList ProgramTranslation::Folders() {
  const QDir program(QCoreApplication::applicationDirPath());
  return {program.filePath(QStringLiteral("translations")),
          QDir::cleanPath(program.filePath(QStringLiteral("../share/quellmark/translations")))};
}

}  // namespace quellmark
