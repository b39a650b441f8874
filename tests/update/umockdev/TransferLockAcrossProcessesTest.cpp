// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "HidrawLinkFixture.h"

namespace quellmark::testing {
namespace {

// A copy of quellmarkctl in a folder of its own under |home|, run with an environment of its own:
// what a user's shell, sudo or another user runs. A user's copy keeps its files beside itself;
// root's, in a folder that is not root's home, in the per-user data folder under |home|.
class OwnCopy {
 public:
  OwnCopy(const QProcessEnvironment& environment, const QString& home)
      : environment_(environment),
        folder_(QDir(home).filePath(QStringLiteral("bin"))),
        dataFolder_(::geteuid() == 0 ? QDir(home).filePath(QStringLiteral(".local/share/Quellmark"))
                                     : folder_.path()) {
    EXPECT_TRUE(QDir().mkpath(folder_.path()));
    EXPECT_TRUE(QFile::copy(QStringLiteral(QUELLMARK_CTL), Program()));
  }
  QString Program() const { return folder_.filePath(QStringLiteral("quellmarkctl")); }
  QDir Folder() const { return folder_; }
  QDir DataFolder() const { return dataFolder_; }
  void Start(QProcess& process, const QStringList& arguments) const {
    process.setProgram(Program());
    process.setArguments(arguments);
    process.setProcessEnvironment(environment_);
    process.setWorkingDirectory(folder_.path());
    process.start();
    ASSERT_TRUE(process.waitForStarted());
  }

 private:
  QProcessEnvironment environment_;
  QDir folder_;
  QDir dataFolder_;
};

TEST_F(HidrawLinkFixture, OneTransferPerKeyboardWhoeverRunsItAndFromWherever) {
  const MockHidraw node = PlugKeyboard();
  // The first transfer waits for the answer to its first block until the test gives it.
  keyboard.SilenceBlockChecks(true);

  QTemporaryDir runtime;
  QTemporaryDir homeA;
  QTemporaryDir homeB;
  QProcessEnvironment desktop = QProcessEnvironment::systemEnvironment();
  desktop.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
  desktop.insert(QStringLiteral("HOME"), homeA.path());
  QProcessEnvironment bare = QProcessEnvironment::systemEnvironment();  // as under sudo
  bare.remove(QStringLiteral("XDG_RUNTIME_DIR"));
  bare.insert(QStringLiteral("HOME"), homeB.path());
  const OwnCopy first(desktop, homeA.path());
  const OwnCopy second(bare, homeB.path());

  QProcess sending;
  ASSERT_NO_FATAL_FAILURE(first.Start(sending, {"layout", "upload", "--layout", "USA", "-q"}));
  // Header, 64 data reports and the first block check: the lock is held.
  ASSERT_TRUE(keyboard.WaitForReports(66, kPatience));

  QProcess refused;
  ASSERT_NO_FATAL_FAILURE(second.Start(refused, {"layout", "upload", "--layout", "UK", "-q"}));
  ASSERT_TRUE(refused.waitForFinished(30000));
  EXPECT_EQ(refused.exitCode(), 1);
  EXPECT_EQ(refused.readAllStandardError().toStdString(),
            "quellmarkctl: another transfer to this keyboard is under way; nothing was sent (" +
                node.nodePath + ", by process " + std::to_string(sending.processId()) + ")\n");
  // Kept all the same, as the window keeps it.
  EXPECT_TRUE(second.DataFolder().exists(QStringLiteral("layout_config.bin")));

  keyboard.SilenceBlockChecks(false);
  DeviceReport answer{};
  answer[0] = kReportId;
  answer[1] = 0x14;
  answer[2] = 1;
  keyboard.InjectReport(answer);
  ASSERT_TRUE(sending.waitForFinished(30000));
  EXPECT_EQ(sending.exitCode(), 0) << sending.readAllStandardError().toStdString();

  const auto images = keyboard.ReceivedImages();
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].command, 0x14);
  EXPECT_TRUE(images[0].complete);
  EXPECT_TRUE(images[0].sumsMatched);
  EXPECT_EQ(keyboard.ChecksumErrors(), 0);
  // No lock file anywhere: not beside either program, not in the runtime folder.
  const auto files = [](const QDir& folder) {
    return folder.entryList(QDir::Files | QDir::Hidden, QDir::Name).join(u' ').toStdString();
  };
  for (const OwnCopy* copy : {&first, &second}) {
    EXPECT_TRUE(copy->DataFolder().exists(QStringLiteral("layout_config.bin")));
    EXPECT_EQ(files(copy->Folder()), copy->DataFolder() == copy->Folder()
                                         ? "layout_config.bin quellmarkctl"
                                         : "quellmarkctl");
    EXPECT_EQ(files(copy->DataFolder()), copy->DataFolder() == copy->Folder()
                                             ? "layout_config.bin quellmarkctl"
                                             : "layout_config.bin");
  }
  EXPECT_TRUE(QDir(runtime.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

}  // namespace
}  // namespace quellmark::testing
