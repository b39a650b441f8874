/*
 * Decides which folder the program may write to and derives the search and transfer folders from
 * it. The running program's location and the per-user data location go through one rule, which
 * yields either the same folder twice or two separate ones.
 */
#include "app/ProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

#include <unistd.h>

namespace quellmark {

std::filesystem::path FileSystemPath(const QString& path) {
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QStringList ProgramFolders::SearchFolders() const {
  QStringList folders{program};
  // Both are the same when the program writes beside itself; it is then listed once.
  if (writable != program) folders << writable;
  return folders;
}

TransferFolders ProgramFolders::ForTransfers() const {
  return {FileSystemPath(writable)};
}

ProgramFolders ProgramFolders::ForThisProgram() {
  return For(QCoreApplication::applicationDirPath(),
             QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
}

QStringList ProgramFolders::InstalledProgramFolders() {
  return {QStringLiteral(QUELLMARK_INSTALL_BINDIR), QStringLiteral(QUELLMARK_PACKAGE_BINDIR)};
}

ProgramFolders ProgramFolders::For(const QString& programFolder, const QString& userDataFolder,
                                   const QStringList& installedProgramFolders) {
  const QString program = QDir::cleanPath(programFolder);
  const QFileInfo info(program);
  const bool installed =
      std::ranges::any_of(installedProgramFolders, [&info](const QString& installedFolder) {
        const QString canonical = QFileInfo(installedFolder).canonicalFilePath();
        // Canonical paths see through symbolic links. They are empty for a folder that doesn't
        // exist, and without the first test two missing folders would match.
        return !canonical.isEmpty() && canonical == info.canonicalFilePath();
      });
  // Write permission alone isn't enough: root can write nearly anywhere, so the folder must also
  // belong to the effective user.
  if (!installed && info.isWritable() && info.ownerId() == ::geteuid()) return {program, program};
  const QString writable = QDir::cleanPath(userDataFolder);
  QDir().mkpath(writable);
  return {program, writable};
}

}  // namespace quellmark
