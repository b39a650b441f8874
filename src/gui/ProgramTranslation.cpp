// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/ProgramTranslation.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>

namespace quellmark {

ProgramTranslation::ProgramTranslation(const QLocale& locale, const QStringList& folders) {
  for (const QString& folder : folders) {
    if (m_program.load(locale, QStringLiteral("quellmark"), QStringLiteral("_"), folder)) {
      m_programLoaded = QCoreApplication::installTranslator(&m_program);
      break;
    }
  }
  // Qt's buttons follow the program's language only: a window whose own texts stay English
  // does not get Yes and No in another language.
  if (!m_programLoaded) return;
  const QLocale language(m_program.language());
  if (m_qt.load(language, QStringLiteral("qtbase"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    m_qtLoaded = QCoreApplication::installTranslator(&m_qt);
  }
}

ProgramTranslation::~ProgramTranslation() {
  if (m_qtLoaded) QCoreApplication::removeTranslator(&m_qt);
  if (m_programLoaded) QCoreApplication::removeTranslator(&m_program);
}

QStringList ProgramTranslation::Folders() {
  const QDir program(QCoreApplication::applicationDirPath());
  return {program.filePath(QStringLiteral("translations")),
          QDir::cleanPath(program.filePath(QStringLiteral("../share/quellmark/translations")))};
}

}  // namespace quellmark
