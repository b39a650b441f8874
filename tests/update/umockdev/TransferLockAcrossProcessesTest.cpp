// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "HidrawLinkFixture.h"

namespace quellmark::testing {
namespace {

// A copy of quellmarkctl in a folder of its own, run with an environment of its own: what a
// user's shell, sudo or another user runs. Each keeps its files beside itself.
class OwnCopy {
 public:
  explicit OwnCopy(const QProcessEnvironment& environment) : environment_(environment) {
    EXPECT_TRUE(folder_.isValid());
    EXPECT_TRUE(QFile::copy(QStringLiteral(QUELLMARK_CTL), Program()));
  }
  QString Program() const { return folder_.filePath(QStringLiteral("quellmarkctl")); }
  QDir Folder() const { return QDir(folder_.path()); }
  void Start(QProcess& process, const QStringList& arguments) const {
    process.setProgram(Program());
    process.setArguments(arguments);
    process.setProcessEnvironment(environment_);
    process.setWorkingDirectory(folder_.path());
    process.start();
    ASSERT_TRUE(process.waitForStarted());
  }

 private:
  QTemporaryDir folder_;
  QProcessEnvironment environment_;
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
  const OwnCopy first(desktop);
  const OwnCopy second(bare);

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
  EXPECT_TRUE(second.Folder().exists(QStringLiteral("layout_config.bin")));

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
  EXPECT_EQ(files(first.Folder()), "layout_config.bin quellmarkctl");
  EXPECT_EQ(files(second.Folder()), "layout_config.bin quellmarkctl");
  EXPECT_TRUE(QDir(runtime.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

}  // namespace
}  // namespace quellmark::testing
