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

// Root run with another user's HOME (sudo -E) takes its own folder, from the password database.
TEST(ProgramFolders, ADataFolderOfAnotherUserGivesWayToTheUsersOwn) {
  constexpr uid_t kAlice = 1000;
  constexpr uid_t kBob = 1001;
  const QString alices = QStringLiteral("/home/alice/.local/share/Quellmark");
  const auto ownerOf = [](const QString& path) -> std::optional<uid_t> {
    if (path.startsWith(QStringLiteral("/home/alice"))) return kAlice;
    if (path.startsWith(QStringLiteral("/home/bob"))) return kBob;
    if (path.startsWith(QStringLiteral("/nowhere"))) return std::nullopt;
    return 0;  // /root, /home, /var...
  };
  struct Case {
    FolderUser user;
    QString fromEnvironment;
    QString chosen;
  };
  const Case cases[] = {
      {{0, "/root"}, alices, "/root/.local/share/Quellmark"},
      {{0, "/root"}, "/root/.local/share/Quellmark", "/root/.local/share/Quellmark"},
      {{kBob, "/home/bob"}, alices, "/home/bob/.local/share/Quellmark"},
      {{kAlice, "/home/alice"}, alices, alices},
      // A folder of root's (a home not made yet, /var) is nobody else's.
      {{kBob, "/home/bob"}, "/var/lib/q/Quellmark", "/var/lib/q/Quellmark"},
      {{kBob, "/home/bob"}, "/nowhere/Quellmark", "/nowhere/Quellmark"},
      // No own folder to go to: it stays, and the writes there are refused with the reason.
      {{0, ""}, alices, alices},
      {{0, "/home/bob"}, alices, alices},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseDataFolder(c.fromEnvironment, c.user, ownerOf), c.chosen)
        << c.user.id << " " << c.fromEnvironment.toStdString();
  }
}

TEST(ProgramFolders, RootWithAnotherUsersHomeWritesNothingThere) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
  testing::TempFolder tree;
  const std::filesystem::path alice = tree / "alice";
  const std::filesystem::path root = tree / "root";
  std::filesystem::create_directories(alice / ".local/share");
  std::filesystem::create_directories(root);
  for (const auto& folder : {alice, alice / ".local", alice / ".local/share"})
    ASSERT_EQ(::chown(folder.c_str(), 4242, 4242), 0);
  const QString fromHome = QString::fromStdString((alice / ".local/share/Quellmark").string());
  const ProgramFolders folders =
      ProgramFolders::For(QString::fromStdString(alice.string()), fromHome, {},
                          FolderUser{0, QString::fromStdString(root.string())});
  const QString roots = QString::fromStdString((root / ".local/share/Quellmark").string());
  EXPECT_EQ(folders.writable, roots);
  EXPECT_TRUE(QFileInfo(roots).isDir());
  EXPECT_FALSE(std::filesystem::exists(alice / ".local/share/Quellmark"));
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
