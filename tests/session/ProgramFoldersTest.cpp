// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/ProgramFolders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "support/TempFolder.h"

namespace quellmark {
namespace {

TEST(ProgramFolders, OnlyAnUninstalledProgramInItsUsersOwnFolderWritesThere) {
  QTemporaryDir program;
  QTemporaryDir user;
  const QString userData = QDir(user.path()).filePath("data");
  QTemporaryDir elsewhere;

  // The user's home holds the program's folder, as it would an unpacked copy.
  const FolderUser owner{::geteuid(), QFileInfo(program.path()).dir().path()};
  const ProgramFolders unpacked =
      ProgramFolders::For(program.path(), userData, {elsewhere.path()}, owner);
  EXPECT_EQ(unpacked.writable, QDir::cleanPath(program.path()));
  EXPECT_EQ(unpacked.SearchFolders(), QStringList{QDir::cleanPath(program.path())});

  // Installed into the prefix's or the package's program folder: root could write it, but must
  // not.
  for (const QStringList& installedFolders : {QStringList{program.path(), elsewhere.path()},
                                              QStringList{elsewhere.path(), program.path()}}) {
    const ProgramFolders installed =
        ProgramFolders::For(program.path(), userData, installedFolders, owner);
    EXPECT_EQ(installed.writable, userData);
    EXPECT_TRUE(QDir(userData).exists());
    EXPECT_EQ(installed.SearchFolders(), (QStringList{QDir::cleanPath(program.path()), userData}));
  }
  // The folders this build is installed to are those of `cmake --install` and of the package.
  EXPECT_TRUE(ProgramFolders::InstalledProgramFolders().contains(QStringLiteral("/usr/bin")));
}

TEST(ProgramFolders, AFolderOfAnotherUserIsNotWrittenEvenWhenItCouldBe) {
  QTemporaryDir program;
  QTemporaryDir user;
  const uid_t other = ::geteuid() == 0 ? 65534 : 0;
  if (::chown(QFile::encodeName(program.path()).constData(), other, static_cast<gid_t>(-1)) != 0)
    GTEST_SKIP() << "only root can give a folder to another user";
  ASSERT_EQ(::chmod(QFile::encodeName(program.path()).constData(), 0777), 0);
  const ProgramFolders folders = ProgramFolders::For(program.path(), user.path(), {});
  EXPECT_EQ(folders.writable, QDir::cleanPath(user.path()));
}

// Root owns every system folder, so ownership alone would let it write beside the program in
// /usr/sbin or /opt/.../bin: only root's home and its build trees of this program are its own.
TEST(ProgramFolders, RootWritesBesideTheProgramOnlyInItsHomeAndItsBuildTrees) {
  if (::geteuid() != 0) GTEST_SKIP() << "the folders must be root's";
  testing::TempFolder tree;
  const std::filesystem::path home = tree / "root";
  const std::filesystem::path opt = tree / "opt" / "quellmark" / "bin";
  const std::filesystem::path build = tree / "build";
  const std::filesystem::path otherBuild = tree / "other-build";
  for (const auto& folder : {home / "quellmark", opt, build / "src" / "app", otherBuild / "bin"})
    std::filesystem::create_directories(folder);
  const std::string cache = "# This is the CMakeCache file.\nCMAKE_PROJECT_NAME:STATIC=";
  const auto bytes = [](const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
  };
  tree.Write("build/CMakeCache.txt", bytes(cache + QUELLMARK_PROJECT_NAME "\n"));
  tree.Write("other-build/CMakeCache.txt", bytes(cache + "Other\n"));
  const QString userData = QString::fromStdString((tree / "data").string());
  const FolderUser root{0, QString::fromStdString(home.string())};

  struct Case {
    std::string program;
    bool besideTheProgram;
  };
  const Case cases[] = {
      {(home / "quellmark").string(), true},
      {(build / "src" / "app").string(), true},
      {opt.string(), false},
      {(otherBuild / "bin").string(), false},
      {"/usr/sbin", false},
      {"/usr/lib", false},
  };
  for (const Case& c : cases) {
    const QString program = QString::fromStdString(c.program);
    const ProgramFolders folders = ProgramFolders::For(program, userData, {}, root);
    EXPECT_EQ(folders.writable, c.besideTheProgram ? program : userData) << c.program;
  }
}

}  // namespace
}  // namespace quellmark
