#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>

namespace quellmark {

// The application's name: the per-user data folder is named after it, so the program and
// quellmarkctl must both set it.
inline constexpr char kApplicationName[] = "Quellmark";

// |path| as the file system spells it (the locale's file name encoding).
std::filesystem::path FileSystemPath(const QString& path);

// Where the program keeps and looks for its files. The program's own folder when it can write
// there (a copy run from where it was built or unpacked); otherwise, for an installed copy, the
// per-user application data folder, created when needed.
struct ProgramFolders {
  // The folder of the running program: firmware segment files are looked for here first.
  QString program;
  // Where app.ini, layout_config.bin and the transfer copy are written and read.
  QString writable;

  // The folders automatic update searches, in order, without repeats.
  QStringList SearchFolders() const;

  // The folders of this run, from the running program's location.
  static ProgramFolders ForThisProgram();
  // The same rule for a given program folder and per-user data folder (tests).
  static ProgramFolders For(const QString& programFolder, const QString& userDataFolder);
};

}  // namespace quellmark
