#include "app/ProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace quellmark {

std::filesystem::path FileSystemPath(const QString& path) {
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QStringList ProgramFolders::SearchFolders() const {
  QStringList folders{program};
  if (writable != program) folders << writable;
  return folders;
}

ProgramFolders ProgramFolders::ForThisProgram() {
  return For(QCoreApplication::applicationDirPath(),
             QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
}

ProgramFolders ProgramFolders::For(const QString& programFolder, const QString& userDataFolder) {
  const QString program = QDir::cleanPath(programFolder);
  if (QFileInfo(program).isWritable()) return {program, program};
  const QString writable = QDir::cleanPath(userDataFolder);
  QDir().mkpath(writable);
  return {program, writable};
}

}  // namespace quellmark
