// SPDX-License-Identifier: GPL-3.0-or-later
// The regression net: one recording per family of conversations with the keyboard, taken from
// the virtual keyboard and kept under tests/recordings/. Each is replayed against the program as
// it is now; any change in what it sends shows as a byte difference with its report number.
//
// After an intended change of what the program sends, take them again with (one line)
//   QUELLMARK_RECORDINGS_OUT=tests/recordings out/normal/tests/recording/recorded_sessions_test
//     --gtest_also_run_disabled_tests --gtest_filter='*DISABLED_TakeTheRecordings*'
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QString>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "../cli/CliRunner.h"
#include "session/ProgramFolders.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"
#include "support/TestKeyboard.h"
#include "virtual/VirtualTransport.h"

namespace quellmark::testing {
namespace {

// B0..B7 | M0..M7: Bluetooth 0807060504030201, mainboard 1817161514131211.
constexpr VirtualKeyboard::VersionRecord kVersions{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,
                                                   0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18};

struct Session {
  std::string name;  // the recording's file name, without ".jsonl"
  // The words after the program's name; "{files}" stands for the folder of the session's files.
  std::vector<std::string> args;
  std::function<void(TestKeyboard&)> prepare;
  int status = 0;
};

// The files a session works on, the same each time.
void WriteSessionFiles(TempFolder& files) {
  files.Write("segment1_small.bin", PatternImage(2500, 3));
  files.Write("segment2_1817161514131212.bin", PatternImage(1100, 5));  // newer than the keyboard's
}

// Names the session in test output, in place of its bytes.
void PrintTo(const Session& session, std::ostream* out) {
  *out << session.name;
}

const std::vector<Session>& Sessions() {
  static const std::vector<Session> sessions = {
      {"connect-count-reset", {"demo"}, [](TestKeyboard& k) { k.SetClickCount(421); }, 0},
      {"versions-not-ready",
       {"versions"},
       [](TestKeyboard& k) {
         k.SetNotReadyQueries(3);
         k.SetVersionRecord(kVersions);
       },
       0},
      // The user's first try: the keyboard rejects the second block.
      {"firmware-flash-rejected",
       {"firmware", "flash", "--yes", "{files}/segment1_small.bin"},
       [](TestKeyboard& k) { k.RejectBlock(1); },
       1},
      // And the retry that the user starts then.
      {"firmware-flash-retry", {"firmware", "flash", "--yes", "{files}/segment1_small.bin"}, {}, 0},
      {"firmware-auto",
       {"firmware", "auto", "--yes", "{files}"},
       [](TestKeyboard& k) { k.SetVersionRecord(kVersions); },
       0},
      {"layout-upload-name",
       {"layout", "upload", "--layout", "USA", "--bluetooth-name", "Quellmark Test"},
       {},
       0},
  };
  return sessions;
}

std::filesystem::path RecordingOf(const std::string& folder, const Session& session) {
  return std::filesystem::path(folder) / (session.name + ".jsonl");
}

class RecordedSessionsTest : public ::testing::TestWithParam<Session> {
 protected:
  void SetUp() override { WriteSessionFiles(files); }

  // Runs |args| (with the session's words after them) as quellmarkctl does, on |transport|.
  CliRun Run(std::vector<std::string> args, HidTransport* transport) {
    for (std::string word : GetParam().args) {
      if (const auto at = word.find("{files}"); at != std::string::npos)
        word.replace(at, 7, files.path().string());
      args.push_back(word);
    }
    const QString folder = QString::fromStdString(copies.path().string());
    return RunCli(args, transport, {}, [&](cli::CliContext& context) {
      context.folders = ProgramFolders{folder, folder};
    });
  }

  TempFolder files;
  TempFolder copies;
};

TEST_P(RecordedSessionsTest, ReplaysWithoutADifference) {
  const CliRun run =
      Run({"--replay", RecordingOf(QUELLMARK_RECORDINGS_DIR, GetParam()).string(), "--replay-fast"},
          nullptr);
  EXPECT_EQ(run.status, GetParam().status) << run.err;
  EXPECT_THAT(run.err, ::testing::Not(::testing::HasSubstr("replay:"))) << run.err;
}

// Takes the recordings again from the virtual keyboard; run by hand (see the top of the file).
TEST_P(RecordedSessionsTest, DISABLED_TakeTheRecordings) {
  const char* out = std::getenv("QUELLMARK_RECORDINGS_OUT");
  ASSERT_NE(out, nullptr) << "set QUELLMARK_RECORDINGS_OUT to the folder to write them to";
  TestKeyboard keyboard;
  VirtualTransport transport(keyboard);
  if (GetParam().prepare) GetParam().prepare(keyboard);
  const CliRun run = Run({"--record", RecordingOf(out, GetParam()).string()}, &transport);
  EXPECT_EQ(run.status, GetParam().status) << run.err;
}

TEST(ReplayCli, ADifferentCommandIsADifferenceWithItsReportNumber) {
  const std::string recording =
      (std::filesystem::path(QUELLMARK_RECORDINGS_DIR) / "connect-count-reset.jsonl").string();
  const CliRun run = RunCli({"--replay", recording, "--replay-fast", "count"});
  EXPECT_EQ(run.status, cli::kExitFailure);
  EXPECT_THAT(run.err, ::testing::HasSubstr("replay: report 1 (line 3 of the recording) differs"));
  EXPECT_THAT(run.err, ::testing::HasSubstr("  sent:     01 02 00"));
}

TEST(ReplayCli, OptionsThatCannotGoTogetherAndBadRecordingsAreRefused) {
  TempFolder folder;
  const std::string damaged = folder.Write("damaged.jsonl", {'{', '\n'}).string();
  const std::string out = (folder / "out.jsonl").string();
  const std::string fifo = (folder / "fifo.jsonl").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::filesystem::path kept = folder.Write("kept", {'k'});
  const std::string link = (folder / "link.jsonl").string();
  std::filesystem::create_symlink(kept, link);
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string error;
  };
  const Case cases[] = {
      {{"--record", out, "--replay", damaged, "count"}, cli::kExitUsage, "excludes"},
      {{"--replay", damaged, "--virtual-keyboard", "count"}, cli::kExitUsage, "excludes"},
      {{"--replay-fast", "count"}, cli::kExitUsage, "requires"},
      {{"--replay", damaged, "count"},
       cli::kExitFailure,
       "cannot replay '" + damaged + "': line 1: not a Quellmark recording"},
      {{"--replay", out, "count"},
       cli::kExitFailure,
       "cannot replay '" + out + "': it does not exist"},
      // Refused at once: a FIFO without a writer would block, /dev/zero would never end.
      {{"--replay", fifo, "count"},
       cli::kExitFailure,
       "cannot replay '" + fifo + "': it is not a regular file"},
      {{"--replay", "/dev/zero", "count"}, cli::kExitFailure, "it is not a regular file"},
      {{"--replay", folder.path().string(), "count"}, cli::kExitFailure, "it is a directory"},
      {{"--record", folder.path().string(), "--virtual-keyboard", "count"},
       cli::kExitFailure,
       "cannot record to '" + folder.path().string() + "': it is a folder"},
      // A link is never followed: the file it names is neither emptied nor written.
      {{"--record", link, "--virtual-keyboard", "count"},
       cli::kExitFailure,
       "cannot record to '" + link + "': it is a symbolic link"},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.status, c.status) << c.args[0] << " " << run.err;
    EXPECT_THAT(run.err, ::testing::HasSubstr(c.error)) << run.err;
  }
  EXPECT_EQ(TempFolder::Read(kept), (std::vector<std::uint8_t>{'k'}));
}

TEST(RecordCli, AnIncompleteRecordingFailsARunThatSucceededAndKeepsTheOldFile) {
  TempFolder folder;
  const std::filesystem::path file = folder.Write("session.jsonl", {'o', 'l', 'd', '\n'});
  CliRun run;
  {
    const FileSizeLimit fullDisk(100);
    ASSERT_TRUE(fullDisk.ok());
    run = RunCli({"--record", file.string(), "--virtual-keyboard", "count"});
  }
  EXPECT_EQ(run.status, cli::kExitFailure);
  EXPECT_EQ(run.out, "421\n");
  EXPECT_THAT(run.err, ::testing::HasSubstr("the recording to '" + file.string() +
                                            "' is incomplete (File too large); it was not "
                                            "written, and a file there was kept"));
  EXPECT_EQ(TempFolder::Read(file), (std::vector<std::uint8_t>{'o', 'l', 'd', '\n'}));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"session.jsonl"});
}

INSTANTIATE_TEST_SUITE_P(Families, RecordedSessionsTest, ::testing::ValuesIn(Sessions()),
                         [](const ::testing::TestParamInfo<Session>& param) {
                           std::string name = param.param.name;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
}  // namespace quellmark::testing
