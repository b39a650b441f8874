// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <optional>

#include "update/TransferFolders.h"

namespace quellmark {

// The application's name: the per-user data folder is named after it, so the program and
// quellmarkctl must both set it.
inline constexpr char kApplicationName[] = "Quellmark";

// |path| as the file system spells it (the locale's file name encoding).
std::filesystem::path FileSystemPath(const QString& path);

// Who runs the program, for telling their own folders from the system's.
struct FolderUser {
  uid_t id = 0;
  // Their home folder, from the password database (not $HOME, which sudo may keep).
  QString home;

  static FolderUser OfThisProcess();
};

// Who owns |path|, or the nearest folder above it that exists; nullopt when none can be read.
using OwnerOfNearest = std::function<std::optional<uid_t>(const QString& path)>;
std::optional<uid_t> OwnerOfNearestExisting(const QString& path);

// The per-user data folder for |user|: |fromEnvironment|, which QStandardPaths makes from $HOME
// (or $XDG_DATA_HOME), unless it (or the nearest folder above it that exists) belongs to another
// user, as when root runs with another user's HOME (sudo -E). Root then writes into root's own
// folder instead, the same folder under the home of the password database; a folder that is
// not the user's either stays as it was, and the files written there are refused with the
// reason. Root's own folders, /home say, belong to nobody else.
QString ChooseDataFolder(const QString& fromEnvironment, const FolderUser& user,
                         const OwnerOfNearest& ownerOf = OwnerOfNearestExisting);

// Where the program keeps and looks for its files. The program's own folder for a copy run
// from where it was built or unpacked: a folder that the user owns and can write, other than
// the install prefix's program folder. Root owns every system folder, so for root ownership
// alone says nothing: root's copy writes beside itself only inside root's home folder or in a
// build tree of this program (a CMakeCache.txt of this project, root's, in the folder or above
// it), never in /usr/sbin, /opt/.../bin or the like. Otherwise the per-user application data
// folder, created when needed.
struct ProgramFolders {
  // The folder of the running program: firmware segment files are looked for here first.
  QString program;
  // Where app.ini, layout_config.bin and the transfer copy are written and read.
  QString writable;

  // The folders automatic update searches, in order, without repeats.
  QStringList SearchFolders() const;
  // Where a transfer keeps its copy and layout_config.bin.
  TransferFolders ForTransfers() const;

  // The folders of this run, from the running program's location.
  static ProgramFolders ForThisProgram();
  // The same rule for a given program folder and per-user data folder (tests), with the program
  // folders that this build is installed to and the user who runs it.
  static ProgramFolders For(const QString& programFolder, const QString& userDataFolder,
                            const QStringList& installedProgramFolders = InstalledProgramFolders(),
                            const FolderUser& user = FolderUser::OfThisProcess());
  // The program folders of this build's install prefix and of its Debian package.
  static QStringList InstalledProgramFolders();
};

}  // namespace quellmark
