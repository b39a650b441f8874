/*
 * Checks which folder ProgramFolders::For lets the program write to: its own, if that is not an
 * installation folder and belongs to the user running it, and otherwise the user data folder.
 * Temporary folders play all the parts. The ownership test is skipped where the folder cannot be
 * given to another user.
 */
#include "app/ProgramFolders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace quellmark {
namespace {

TEST(ProgramFolders, OnlyAnUninstalledProgramInItsUsersOwnFolderWritesThere) {
  QTemporaryDir program;
  QTemporaryDir user;
  // This subfolder does not exist yet, so finding it later shows that For() created it.
  const QString userData = QDir(user.path()).filePath("data");
  QTemporaryDir elsewhere;

  const ProgramFolders unpacked = ProgramFolders::For(program.path(), userData, {elsewhere.path()});
  EXPECT_EQ(unpacked.writable, QDir::cleanPath(program.path()));
  EXPECT_EQ(unpacked.SearchFolders(), QStringList{QDir::cleanPath(program.path())});

  // Installed into the prefix's or the package's program folder: root could write it, but must
  // not.
  for (const QStringList& installedFolders : {QStringList{program.path(), elsewhere.path()},
                                              QStringList{elsewhere.path(), program.path()}}) {
    // The program's folder comes first in one list and last in the other, so its position must not
    // matter.
    const ProgramFolders installed =
        ProgramFolders::For(program.path(), userData, installedFolders);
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
  // Picks an id that differs from the effective user's, whether or not that is root.
  const uid_t other = ::geteuid() == 0 ? 65534 : 0;
  if (::chown(QFile::encodeName(program.path()).constData(), other, static_cast<gid_t>(-1)) != 0)
    GTEST_SKIP() << "only root can give a folder to another user";
  // With mode 0777 anyone may write there, which leaves ownership as the only reason to refuse the
  // folder.
  ASSERT_EQ(::chmod(QFile::encodeName(program.path()).constData(), 0777), 0);
  const ProgramFolders folders = ProgramFolders::For(program.path(), user.path(), {});
  EXPECT_EQ(folders.writable, QDir::cleanPath(user.path()));
}

}  // namespace
}  // namespace quellmark
