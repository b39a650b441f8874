// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/ProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <array>

#include <pwd.h>
#include <unistd.h>

namespace quellmark {
namespace {

// A CMakeCache.txt is some tens of kilobytes; a larger one is no build tree's.
constexpr qint64 kLargestCache = qint64{4} * 1024 * 1024;

bool IsInside(const QString& folder, const QString& outer) {
  const QString canonicalOuter = QFileInfo(outer).canonicalFilePath();
  return !canonicalOuter.isEmpty() &&
         (folder == canonicalOuter || folder.startsWith(canonicalOuter + QLatin1Char('/')));
}

// Whether |folder| or one above it holds the CMakeCache.txt of a build of this project that
// |user| made: only the user could have put it there, since they own it and its folder.
bool IsInOwnBuildTree(const QString& folder, uid_t user) {
  const QByteArray project("\nCMAKE_PROJECT_NAME:STATIC=" QUELLMARK_PROJECT_NAME "\n");
  for (QDir dir(folder);;) {
    const QFileInfo holder(dir.path());
    const QFileInfo cache(dir.filePath(QStringLiteral("CMakeCache.txt")));
    if (holder.ownerId() != user) return false;
    if (cache.isFile() && !cache.isSymLink() && cache.ownerId() == user &&
        cache.size() <= kLargestCache) {
      QFile file(cache.filePath());
      return file.open(QIODevice::ReadOnly) && file.read(kLargestCache).contains(project);
    }
    if (dir.isRoot() || !dir.cdUp()) return false;
  }
}

// Neither the user's nor root's: another user may have planted links or files there.
bool IsOthers(const std::optional<uid_t>& owner, const FolderUser& user) {
  return owner && *owner != user.id && *owner != 0;
}

}  // namespace

std::optional<uid_t> OwnerOfNearestExisting(const QString& path) {
  for (QFileInfo info(QDir::cleanPath(path));;) {
    if (info.exists()) return info.ownerId();
    const QString above = info.absolutePath();
    if (above == info.absoluteFilePath()) return std::nullopt;
    info = QFileInfo(above);
  }
}

QString ChooseDataFolder(const QString& fromEnvironment, const FolderUser& user,
                         const OwnerOfNearest& ownerOf) {
  QString chosen = QDir::cleanPath(fromEnvironment);
  if (!IsOthers(ownerOf(chosen), user) || user.home.isEmpty()) return chosen;
  // The same folder, made as QStandardPaths makes it from a home without $XDG_DATA_HOME.
  const QString own = QDir::cleanPath(
      QDir(user.home).filePath(QStringLiteral(".local/share/") + QFileInfo(chosen).fileName()));
  return IsOthers(ownerOf(own), user) ? chosen : own;
}

FolderUser FolderUser::OfThisProcess() {
  FolderUser user{::geteuid(), {}};
  passwd entry{};
  passwd* found = nullptr;
  std::array<char, 16384> buffer{};
  if (::getpwuid_r(user.id, &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir) {
    user.home = QFile::decodeName(found->pw_dir);
  }
  return user;
}

std::filesystem::path FileSystemPath(const QString& path) {
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QStringList ProgramFolders::SearchFolders() const {
  QStringList folders{program};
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
                                   const QStringList& installedProgramFolders,
                                   const FolderUser& user) {
  const QString program = QDir::cleanPath(programFolder);
  const QFileInfo info(program);
  const QString canonical = info.canonicalFilePath();
  const bool installed =
      std::ranges::any_of(installedProgramFolders, [&canonical](const QString& installedFolder) {
        const QString installedCanonical = QFileInfo(installedFolder).canonicalFilePath();
        return !installedCanonical.isEmpty() && installedCanonical == canonical;
      });
  const bool owned = !canonical.isEmpty() && info.isWritable() && info.ownerId() == user.id;
  // Root owns the system's folders too: only its home and its build trees are its own.
  const bool own =
      owned && (user.id != 0 || (!user.home.isEmpty() && IsInside(canonical, user.home)) ||
                IsInOwnBuildTree(canonical, user.id));
  if (!installed && own) return {program, program};
  const QString writable = ChooseDataFolder(userDataFolder, user);
  // Never a folder of ours inside another user's: the writes there are refused anyway.
  if (!IsOthers(OwnerOfNearestExisting(writable), user)) QDir().mkpath(writable);
  return {program, writable};
}

}  // namespace quellmark
