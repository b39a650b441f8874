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
                node.nodePath + ", by process " + std::to_string(sending.processId()) +
                " (quellmarkctl))\n");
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

// The answer that lets a transfer held at its first block check go on.
void AnswerFirstBlock(TestKeyboard& keyboard) {
  keyboard.SilenceBlockChecks(false);
  DeviceReport answer{};
  answer[0] = kReportId;
  answer[1] = 0x14;
  answer[2] = 1;
  keyboard.InjectReport(answer);
}

// Waits until |process| has written a line to stderr; that line.
std::string FirstErrorLine(QProcess& process) {
  process.setReadChannel(QProcess::StandardError);
  while (!process.canReadLine()) {
    if (!process.waitForReadyRead(30000)) return {};
  }
  return process.readLine().toStdString();
}

TEST_F(HidrawLinkFixture, NoOtherCommandReachesTheKeyboardInsideATransferAndEachRunsAfterIt) {
  const MockHidraw node = PlugKeyboard();
  QTemporaryDir home;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("HOME"), home.path());
  const OwnCopy ctl(environment, home.path());
  const char* const commands[] = {"count", "reset", "versions", "identify", "demo"};
  for (const char* command : commands) {
    SCOPED_TRACE(command);
    keyboard.ClearRecords();
    keyboard.SilenceBlockChecks(true);
    QProcess sending;
    ASSERT_NO_FATAL_FAILURE(ctl.Start(sending, {"layout", "upload", "--layout", "USA", "-q"}));
    // Header, 64 data reports and the first block check: the transfer holds the keyboard.
    ASSERT_TRUE(keyboard.WaitForReports(66, kPatience));

    QProcess other;
    ASSERT_NO_FATAL_FAILURE(ctl.Start(other, {command}));
    EXPECT_EQ(FirstErrorLine(other), "quellmarkctl: the keyboard at " + node.nodePath +
                                         " is busy with a transfer by process " +
                                         std::to_string(sending.processId()) +
                                         " (quellmarkctl); waiting up to 30 s for it to end\n");
    EXPECT_EQ(keyboard.ReceivedReports().size(), 66u);

    AnswerFirstBlock(keyboard);
    ASSERT_TRUE(sending.waitForFinished(30000));
    EXPECT_EQ(sending.exitCode(), 0) << sending.readAllStandardError().toStdString();
    ASSERT_TRUE(other.waitForFinished(30000));
    EXPECT_EQ(other.exitCode(), 0) << other.readAllStandardError().toStdString();

    // The image arrived whole: a report of the other command inside it would have been taken
    // for image data and spoilt a block.
    const auto images = keyboard.ReceivedImages();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_TRUE(images[0].complete);
    EXPECT_TRUE(images[0].sumsMatched);
    EXPECT_EQ(keyboard.ChecksumErrors(), 0);
  }
}

#ifdef QUELLMARK_PROGRAM
TEST_F(HidrawLinkFixture, TheWindowStartedDuringATransferWaitsForItAndThenConnects) {
  const MockHidraw node = PlugKeyboard();
  keyboard.SetClickCount(250);
  keyboard.SilenceBlockChecks(true);
  QTemporaryDir home;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("HOME"), home.path());
  const OwnCopy ctl(environment, home.path());
  QProcess sending;
  ASSERT_NO_FATAL_FAILURE(ctl.Start(sending, {"layout", "upload", "--layout", "USA", "-q"}));
  ASSERT_TRUE(keyboard.WaitForReports(66, kPatience));

  QProcess window;
  environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("quellmark.*=true"));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  window.setProcessEnvironment(environment);
  window.setProcessChannelMode(QProcess::MergedChannels);
  window.start(QStringLiteral(QUELLMARK_PROGRAM), {});
  ASSERT_TRUE(window.waitForStarted());
  const std::string busy = "The keyboard at " + node.nodePath +
                           " is busy with a transfer by process " +
                           std::to_string(sending.processId()) + " (quellmarkctl)";
  QByteArray said;
  while (!said.contains(QByteArray::fromStdString(busy)) && window.waitForReadyRead(30000))
    said += window.readAll();
  ASSERT_TRUE(said.contains(QByteArray::fromStdString(busy))) << said.toStdString();
  EXPECT_EQ(keyboard.ReceivedReports().size(), 66u);

  AnswerFirstBlock(keyboard);
  ASSERT_TRUE(sending.waitForFinished(30000));
  EXPECT_EQ(sending.exitCode(), 0) << sending.readAllStandardError().toStdString();
  const QByteArray connected = "with a click count of";
  while (!said.contains(connected) && window.waitForReadyRead(30000))
    said += window.readAll();
  EXPECT_TRUE(said.contains(connected)) << said.toStdString();
  window.terminate();
  ASSERT_TRUE(window.waitForFinished(30000));

  const auto images = keyboard.ReceivedImages();
  ASSERT_EQ(images.size(), 1u);
  EXPECT_TRUE(images[0].complete);
  EXPECT_TRUE(images[0].sumsMatched);
  EXPECT_EQ(keyboard.ChecksumErrors(), 0);
}
#endif

}  // namespace
}  // namespace quellmark::testing
