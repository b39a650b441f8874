// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <variant>

#include "device/CommandReport.h"
#include "device/DeviceCommands.h"
#include "device/DeviceLink.h"
#include "device/ReplyLayouts.h"
#include "recording/RecordingTransport.h"
#include "recording/RecordingWriter.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"
#include "support/TestKeyboard.h"
#include "virtual/VirtualTransport.h"

namespace quellmark::testing {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Checks what a recording of a live session contains and how its file comes into being. The
// fixture puts a DeviceLink on a RecordingTransport, which passes traffic to the VirtualTransport
// and notes it in a RecordingWriter. A test acts through the link, then calls Finish to end the
// link, close the writer and read the file back. The RecordingWriter tests use the writer alone,
// for failed writes, refused paths and file permissions.
constexpr LinkTimings kTimings{50ms, 150ms};

// An unreadable recording fails the running test without ending it, and gives an empty Recording,
// so that std::get does not throw on the wrong alternative.
Recording ReadBack(const std::filesystem::path& file) {
  std::ifstream in(file);
  auto read = ReadRecording(in);
  if (const auto* error = std::get_if<RecordingError>(&read))
    ADD_FAILURE() << "line " << error->line << ": " << error->reason;
  return std::holds_alternative<Recording>(read) ? std::get<Recording>(read) : Recording{};
}

// Reduces a recording to the order of its entries, since the times differ from run to run.
std::vector<RecordedKind> Kinds(const Recording& recording) {
  std::vector<RecordedKind> kinds;
  for (const RecordedEntry& entry : recording.entries)
    kinds.push_back(entry.kind);
  return kinds;
}

std::vector<std::uint8_t> Bytes(const DeviceReport& report) {
  return {report.begin(), report.end()};
}

// A link on the virtual keyboard through the recording transport.
class RecordingTransportTest : public ::testing::Test {
 protected:
  // Builds from the bottom up, as the transport needs the writer and the link needs the transport.
  // If the writer cannot be created, the fatal assertion ends SetUp and GoogleTest skips the test
  // body.
  void SetUp() override {
    auto created = RecordingWriter::Create(file.string(), "tester", "9.9");
    ASSERT_TRUE(created) << created.error();
    writer = std::move(*created);
    recording = std::make_unique<RecordingTransport>(transport, *writer);
    link = std::make_unique<DeviceLink>(*recording, kTimings);
  }

  // Ends the link (closing the keyboard) and the recording, and reads it back.
  Recording Finish() {
    // The link has to go first: ending it closes the keyboard, and that close marker must reach
    // the writer before the writer is closed.
    link.reset();
    EXPECT_EQ(writer->Close(), "");
    return ReadBack(file);
  }

  // The order of these members matters. |file| is initialized from |folder|, and destruction runs
  // in reverse, so the link goes before the transports, writer and keyboard beneath it, and the
  // folder goes last.
  TempFolder folder;
  std::filesystem::path file = folder / "session.jsonl";
  TestKeyboard keyboard;
  VirtualTransport transport{keyboard};
  std::unique_ptr<RecordingWriter> writer;
  std::unique_ptr<RecordingTransport> recording;
  std::unique_ptr<DeviceLink> link;
};

// The writer was created before any keyboard was open, yet the header names the device, so its ids
// must come from the opening that FindDevice causes.
TEST_F(RecordingTransportTest, EveryReportBothWaysWithTheDevicesIdsAndMarkers) {
  keyboard.SetClickCount(1000);
  link->FindDevice();
  ASSERT_TRUE(link->IsOpen());
  EXPECT_EQ(ReadCounter(*link).count, 1000);

  const Recording read = Finish();
  EXPECT_EQ(read.header.program, "tester");
  EXPECT_EQ(read.header.programVersion, "9.9");
  ASSERT_TRUE(read.header.device);
  EXPECT_EQ(*read.header.device, (RecordedDevice{VirtualKeyboard::kPath, kKeyboardVendorId,
                                                 kKeyboardProductId, kKeyboardRelease, 0, -1}));
  EXPECT_THAT(Kinds(read), ElementsAre(RecordedKind::kOpen, RecordedKind::kSent,
                                       RecordedKind::kReceived, RecordedKind::kClose));
  EXPECT_EQ(read.entries[0].path, VirtualKeyboard::kPath);
  EXPECT_EQ(read.entries[1].bytes, Bytes(BuildCommandReport(Command::kReadCounter)));
  EXPECT_EQ(read.entries[2].bytes, Bytes(BuildCounterReply(1000)));
  // Equal times are allowed, because the request and its reply may fall into the same microsecond.
  EXPECT_LE(read.entries[1].micros, read.entries[2].micros);
}

TEST_F(RecordingTransportTest, PullingOutAndPluggingBackInAreMarked) {
  link->FindDevice();
  // The link must be reading before the keyboard is pulled out, so that the unplugging is noticed
  // through a failing read.
  ASSERT_TRUE(keyboard.WaitForReaders(1, 1, 5s));
  keyboard.Unplug();
  ASSERT_TRUE(keyboard.WaitForReaders(0, 0, 5s));  // the read failed and the link let go
  keyboard.Plug();
  link->FindDevice();
  ASSERT_TRUE(link->IsOpen());

  // The unplug marker comes before the close it causes, and the replug marker before the next
  // open. A replay depends on this order to repeat the session.
  EXPECT_THAT(Kinds(Finish()),
              ElementsAre(RecordedKind::kOpen, RecordedKind::kUnplug, RecordedKind::kClose,
                          RecordedKind::kReplug, RecordedKind::kOpen, RecordedKind::kClose));
}

// The sent entry stays in the recording although the write failed, so a sent entry shows an
// attempt, and the marker after it tells that the keyboard did not take the report.
TEST_F(RecordingTransportTest, AWriteTheKeyboardDidNotTakeIsMarkedAfterIt) {
  link->FindDevice();
  keyboard.FailWrites(true);
  EXPECT_FALSE(ResetCounter(*link));

  const Recording read = Finish();
  EXPECT_THAT(Kinds(read), ElementsAre(RecordedKind::kOpen, RecordedKind::kSent,
                                       RecordedKind::kWriteFailed, RecordedKind::kClose));
}

TEST_F(RecordingTransportTest, RepliesNeverComeBeforeTheirRequestAndNothingIsLost) {
  link->FindDevice();
  constexpr int kExchanges = 300;
  // Each exchange must finish before the next begins, so a reply that stands before its request in
  // the file is a mistake in the order of recording.
  for (int i = 0; i < kExchanges; ++i)
    ASSERT_TRUE(ReadCounter(*link)) << i;

  const Recording read = Finish();
  int sent = 0;
  int received = 0;
  for (const RecordedEntry& entry : read.entries) {
    if (entry.kind == RecordedKind::kSent) ++sent;
    if (entry.kind == RecordedKind::kReceived) {
      ++received;
      // Compares the running totals at each reply: a reply recorded first would give 1 received
      // against 0 sent. The totals after the loop then show that no entry was lost.
      EXPECT_LE(received, sent) << "a reply before its request";
    }
  }
  EXPECT_EQ(sent, kExchanges);
  EXPECT_EQ(received, kExchanges);
}

TEST_F(RecordingTransportTest, LinesReachTheFileWhileTheProgramRuns) {
  link->FindDevice();
  ASSERT_TRUE(Identify(*link));
  // Not closed: a crash now would leave these lines behind, in the file that takes the name
  // once the recording is complete.
  ASSERT_TRUE(writer->WaitForWritten(5s));
  const std::vector<std::string> names = folder.Names();
  ASSERT_EQ(names.size(), 1u);
  // Until it is closed, the recording grows under a temporary name that starts with the final one.
  // Finish closes the writer, and then only the final name remains.
  EXPECT_TRUE(names[0].starts_with("session.jsonl.quellmark-")) << names[0];
  std::ifstream in(folder / names[0]);
  EXPECT_EQ(std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'),
            6);                            // header, open, two reports and two replies
  EXPECT_EQ(Finish().entries.size(), 6u);  // header apart: open, 4 reports, close
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"session.jsonl"});
}

// A recording that cannot be written whole (a full disk) never takes the name: a file that was
// there stays as it was, and none is left where there was none.
TEST(RecordingWriter, AnIncompleteRecordingLeavesTheFileThatWasThere) {
  for (const bool existed : {true, false}) {
    SCOPED_TRACE(existed ? "over an old recording" : "a new file");
    TempFolder folder;
    const std::filesystem::path file = folder / "session.jsonl";
    const std::vector<std::uint8_t> old = {'o', 'l', 'd', '\n'};
    if (existed) folder.Write("session.jsonl", old);
    auto created = RecordingWriter::Create(file.string(), "t", "1");
    ASSERT_TRUE(created) << created.error();
    RecordingWriter& writer = **created;
    std::string error;
    {
      // The limit covers the writing and the Close, and is lifted at the end of this block before
      // the folder is examined and the next round writes its own files.
      const FileSizeLimit limit(100);  // less than the header line
      ASSERT_TRUE(limit.ok());
      writer.SetDevice(RecordedDevice{});
      for (int i = 0; i < 50; ++i)
        writer.Received(BuildCounterReply(i), kReportSize);
      // Close is where a failure of the earlier lines comes out, as the system's text for the
      // error.
      error = writer.Close();
    }
    EXPECT_EQ(error, "File too large");
    // The temporary file must be gone too: the folder holds just the old recording, or nothing if
    // there was none.
    EXPECT_EQ(folder.Names(),
              existed ? std::vector<std::string>{"session.jsonl"} : std::vector<std::string>{});
    if (existed) {
      EXPECT_EQ(TempFolder::Read(file), old);
    }
  }
}

// A recording is created as the other files are: never through a link (whose target would be
// emptied), never over a FIFO, a device, a folder or another user's file.
TEST(RecordingWriter, RefusesWhatItMustNotReplace) {
  TempFolder folder;
  const auto kept = folder.Write("kept", {'k'});
  std::filesystem::create_symlink(kept, folder / "link.jsonl");
  // The target does not exist, so this case shows that the link itself is examined and not what it
  // points to.
  std::filesystem::create_symlink(folder / "nowhere", folder / "dangling.jsonl");
  ASSERT_EQ(::mkfifo((folder / "fifo.jsonl").c_str(), 0600), 0);
  const auto foreign = folder.Write("foreign.jsonl", {'f'});
  // Only root can give a file away; others test the rest.
  const bool haveForeign = ::geteuid() == 0 && ::chown(foreign.c_str(), 65534, 65534) == 0;
  struct Case {
    std::string path;
    std::string reason;
  };
  std::vector<Case> cases = {
      {folder.path().string(), "it is a folder"},
      {"/dev/null", "it is not a regular file"},
      {(folder / "fifo.jsonl").string(), "it is not a regular file"},
      {(folder / "link.jsonl").string(), "it is a symbolic link"},
      {(folder / "dangling.jsonl").string(), "it is a symbolic link"},
  };
  // A file of the user's own would be accepted and replaced, so this case is added only if the
  // change of owner worked.
  if (haveForeign) cases.push_back({foreign.string(), "it belongs to another user"});
  // Taken before the attempts and compared after them, so that a temporary file left behind by a
  // refused Create would show.
  const std::vector<std::string> names = folder.Names();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const auto created = RecordingWriter::Create(c.path, "t", "1");
    ASSERT_FALSE(created);
    EXPECT_EQ(created.error(), c.reason);
  }
  EXPECT_EQ(folder.Names(), names);
  EXPECT_EQ(TempFolder::Read(kept), (std::vector<std::uint8_t>{'k'}));
  EXPECT_EQ(TempFolder::Read(foreign), (std::vector<std::uint8_t>{'f'}));
  // A missing parent folder is not created; the system's own error is passed on.
  const auto missing = RecordingWriter::Create((folder / "missing/x.jsonl").string(), "t", "1");
  ASSERT_FALSE(missing);
  EXPECT_THAT(missing.error(), HasSubstr("No such file"));
}

TEST(RecordingWriter, CreatesAsTheUmaskAllowsAndReplacesAnOldFile) {
  TempFolder folder;
  const std::filesystem::path file = folder / "old.jsonl";
  // Far longer than the new header line and without a break, so any remainder of it would show up
  // after the first line.
  std::ofstream(file) << std::string(10000, 'x');
  ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
  // The umask belongs to the whole process. It is set around the two Create calls alone and
  // restored before an assertion can leave the test.
  const mode_t previous = ::umask(027);
  auto writer = RecordingWriter::Create(file.string(), "t", "1");
  const std::filesystem::path fresh = folder / "new.jsonl";
  auto freshWriter = RecordingWriter::Create(fresh.string(), "t", "1");
  ::umask(previous);
  ASSERT_TRUE(writer) << writer.error();
  ASSERT_TRUE(freshWriter) << freshWriter.error();
  (*writer)->Close();
  (*freshWriter)->Close();
  struct stat info {};
  ASSERT_EQ(::stat(fresh.c_str(), &info), 0);
  // 0666 less the bits of umask 027 leaves 0640. The umask was already restored when the writers
  // were closed, so the one in force at Create decides.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  // The old file is replaced whole by one that keeps its narrower permissions.
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  // The umask would have allowed 0640 here as well, so 0600 can only come from the file being
  // replaced.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"new.jsonl", "old.jsonl"}));
  std::ifstream in(file);
  std::string first;
  std::getline(in, first);
  // No device was set before Close, so the recording is a header with a null device and no
  // entries.
  EXPECT_THAT(first, HasSubstr(R"("device":null)"));
  EXPECT_FALSE(std::getline(in, first));  // nothing of the old content is left
}

}  // namespace
}  // namespace quellmark::testing
