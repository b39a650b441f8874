// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/FirmwareTransfer.h"

#include "support/OtherProgramsTransfer.h"
#include "update/FirmwareUpdate.h"
#include "update/TransferCopy.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <regex>
#include <thread>

#include "support/EnglishText.h"
#include "support/LinkFixture.h"
#include "support/NodeNamedTransport.h"
#include "support/TempFolder.h"

namespace quellmark::testing {
namespace {

class FirmwareTransferTest : public LinkFixture {
 protected:
  // Sends |file| with no progress callback and no way to stop it. The copy goes to a folder apart
  // from the source, so anything found in |copies| afterwards was left by the transfer or put
  // there by the test.
  TransferOutcome Flash(const std::filesystem::path& file, Processor processor) {
    return TransferFirmwareFile(link, file, processor, copies.path(), {}, {},
                                TransferTimings{std::chrono::milliseconds(400)});
  }
  bool CopyExists() const { return !copies.Names().empty(); }

  TempFolder files;
  TempFolder copies;
};

TEST_F(FirmwareTransferTest, FileArrivesIntactAndTheCopyGoes) {
  Connect();
  const std::vector<std::uint8_t> firmware = PatternImage(5000, 3);
  const auto file = files.Write("segment2_x.bin", firmware);
  const TransferOutcome outcome = Flash(file, Processor::kMainboard);
  ASSERT_TRUE(outcome.Completed()) << DescribeOutcome(outcome);

  const auto images = keyboard.ReceivedImages();
  ASSERT_EQ(images.size(), 1u);
  // The processor picks the header's command: 0x13 for the mainboard, 0x12 for Bluetooth.
  EXPECT_EQ(images[0].command, 0x13);
  EXPECT_EQ(images[0].bytes, TempFolder::Read(file));
  // Also covers completeness, since the sums are compared only once every block has been accepted.
  EXPECT_TRUE(images[0].sumsMatched);
  EXPECT_TRUE(copies.Names().empty());
}

TEST_F(FirmwareTransferTest, UnplugInTheMiddleRemovesTheCopy) {
  Connect();
  // Counted from here, after Connect(), so the 100 reports all belong to the transfer and the
  // keyboard goes away before the image is through.
  keyboard.UnplugAfterReports(100);
  const auto file = files.Write("segment1.bin", PatternImage(4096));
  const TransferOutcome outcome = Flash(file, Processor::kBluetooth);
  EXPECT_FALSE(outcome.Completed());
  EXPECT_TRUE(copies.Names().empty());
}

// The id of a process that has ended, for names of leftovers whose maker is gone.
pid_t EndedProcess() {
  const pid_t child = ::fork();
  // _exit and not exit: the child must not flush output buffers it shares with the test program or
  // run its exit handlers.
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  // Waited for above, so no zombie is left either; until it is reaped, a process still counts as
  // existing for kill(pid, 0).
  return child;
}

TEST_F(FirmwareTransferTest, UnreadableFileSendsNothingNotEvenAnOlderCopy) {
  Connect();
  copies.Write("temp", PatternImage(100));  // a file of that name, perhaps the user's
  // The source does not exist while a file named "temp" lies in the copy folder: sending that one
  // instead would put the wrong firmware on the keyboard.
  const TransferOutcome outcome = Flash(files / "segment1_missing.bin", Processor::kBluetooth);
  EXPECT_EQ(outcome.cause, TransferFault::kFileUnreadable);
  EXPECT_EQ(EnglishOf(OutcomeMessage(outcome.cause)), "Read file error");
  EXPECT_THAT(outcome.detail, ::testing::HasSubstr("No such file or directory"));
  EXPECT_TRUE(keyboard.ReceivedReports().empty());
  // The file was not made by the transfer, so cleaning up after the failure must leave it alone.
  EXPECT_EQ(copies.Names(), (std::vector<std::string>{"temp"}));
}

TEST_F(FirmwareTransferTest, OnlyARegularFileIsSentAndOthersAreRefusedAtOnce) {
  Connect();
  // Opening a FIFO for reading normally blocks until someone writes to it, and nobody does here: a
  // plain open would hang the test.
  ASSERT_EQ(::mkfifo((files / "segment1.fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(files / "segment1.dir");
  struct Case {
    std::filesystem::path source;
    std::string says;
  };
  // Each would go wrong in its own way if it were read: the FIFO blocks, /dev/zero never ends, and
  // a directory cannot be read as a file. The text has to name the kind, so that the user sees
  // what was chosen.
  const Case cases[] = {
      {files / "segment1.fifo", "is a FIFO, not a regular file"},
      {"/dev/zero", "/dev/zero is a character device, not a regular file"},
      {files / "segment1.dir", "is a directory, not a regular file"},
  };
  for (const Case& c : cases) {
    const TransferOutcome outcome = Flash(c.source, Processor::kBluetooth);
    EXPECT_EQ(outcome.cause, TransferFault::kFileUnreadable) << c.source;
    EXPECT_THAT(outcome.detail, ::testing::HasSubstr(c.says));
    EXPECT_TRUE(copies.Names().empty()) << c.source;
  }
  EXPECT_TRUE(keyboard.ReceivedReports().empty());
}

// Files of /proc state a size of 0 and yield bytes all the same (pagemap gigabytes of them):
// the copy stops at the first byte past the stated size, and nothing reaches the keyboard.
TEST_F(FirmwareTransferTest, AFileThatYieldsMoreThanItsSizeStatesIsRefusedAtOnce) {
  Connect();
  // Both count as regular files, so the check of the file's kind lets them through and only the
  // comparison with the stated size stops them.
  for (const char* source : {"/proc/self/status", "/proc/self/pagemap"}) {
    const TransferOutcome outcome = Flash(source, Processor::kBluetooth);
    EXPECT_EQ(outcome.cause, TransferFault::kFileUnreadable) << source;
    EXPECT_THAT(outcome.detail,
                ::testing::HasSubstr(std::string(source) + " yields more bytes than the 0 its "
                                                           "size states"));
    EXPECT_TRUE(copies.Names().empty()) << source;
  }
  EXPECT_TRUE(keyboard.ReceivedReports().empty());
}

// A file still being written when its copy was read: its size or its time differs afterwards,
// and no copy is left to send.
TEST(TransferCopyTest, AFileThatChangedWhileItWasCopiedIsRefused) {
  struct Case {
    const char* change;
    std::function<void(const std::filesystem::path&)> make;
  };
  const Case cases[] = {
      {"appended to",
       [](const std::filesystem::path& file) {
         // One byte more, 4497 instead of 4496: the size gives the change away.
         std::ofstream(file, std::ios::binary | std::ios::app).put('\x5a');
       }},
      {"rewritten in place, size kept",
       [](const std::filesystem::path& file) {
         // A time of its own: the system's clock may not have moved since the file was made.
         const struct timespec times[2] = {{0, UTIME_OMIT}, {1'000'000'000, 0}};
         // Only the modification time is set, to a fixed moment in the past; the access time is
         // left out and the bytes stay the same. The time alone has to give the change away.
         ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
       }},
  };
  for (const Case& c : cases) {
    TempFolder files;
    TempFolder copies;
    const auto file = files.Write("segment1.bin", PatternImage(4496));
    // The last argument is called in the course of Make(), so the file changes at a fixed point
    // and the test needs no second thread racing the copy.
    const auto copy = TransferCopy::Make(file, copies.path(), {}, [&] { c.make(file); });
    ASSERT_FALSE(copy) << c.change;
    // Blamed on the source and not on the copy, which decides whether the user is told about the
    // chosen file or about the copy folder.
    EXPECT_EQ(copy.error().failure, TransferCopy::Failure::kSource) << c.change;
    EXPECT_THAT(copy.error().reason, ::testing::HasSubstr(file.string() + " changed while it was "
                                                                          "copied"));
    EXPECT_TRUE(copies.Names().empty()) << c.change;
  }
  // Unchanged, the same file is copied.
  TempFolder files;
  TempFolder copies;
  const auto file = files.Write("segment1.bin", PatternImage(4496));
  // The same call with a callback that does nothing, to show that the refusals above come from the
  // change. |copy| is declared after the folders and so is destroyed before them, while its file
  // can still be removed.
  const auto copy = TransferCopy::Make(file, copies.path(), {}, [] {});
  ASSERT_TRUE(copy) << copy.error().reason;
  EXPECT_EQ(TempFolder::Read((*copy)->path()), PatternImage(4496));
}

TEST_F(FirmwareTransferTest, AFileLargerThanTheHeaderCanSayIsRefusedBeforeAnyCopy) {
  Connect();
  const std::filesystem::path file = files / "segment1_huge.bin";
  // resize_file() needs an existing file, so an empty one is made first.
  std::ofstream(file).close();
  // 4294967296 + 1 bytes. Cut down to 32 bits the length would read 1, so a transfer without this
  // check could announce a one-byte image.
  std::filesystem::resize_file(file, (std::uint64_t{1} << 32) + 1);  // sparse: takes no space
  const TransferOutcome outcome = Flash(file, Processor::kBluetooth);
  EXPECT_EQ(outcome.cause, TransferFault::kFileUnreadable);
  EXPECT_THAT(outcome.detail, ::testing::HasSubstr("is 4294967297 bytes"));
  EXPECT_TRUE(copies.Names().empty());
  EXPECT_TRUE(keyboard.ReceivedReports().empty());
}

TEST_F(FirmwareTransferTest, ACopyThatCannotBeMadeSaysWhichAndWhy) {
  Connect();
  const auto file = files.Write("segment1.bin", PatternImage(64));
  // The folder for the copy does not exist, so the source can be read but the copy cannot be
  // created.
  const TransferOutcome outcome =
      TransferFirmwareFile(link, file, Processor::kBluetooth, copies / "missing", {}, {},
                           TransferTimings{std::chrono::milliseconds(400)});
  EXPECT_EQ(outcome.cause, TransferFault::kCopyFailed);
  const std::string line = DescribeOutcome(outcome).English();
  // A missing source gives the same system error, so the path is what tells the two apart: the
  // line must name the copy, and must not claim that the source could not be read.
  EXPECT_THAT(line, ::testing::HasSubstr((copies / "missing" / "temp.").string()));
  EXPECT_THAT(line, ::testing::HasSubstr("No such file or directory"));
  EXPECT_THAT(line, ::testing::Not(::testing::HasSubstr("could not be read")));
  EXPECT_TRUE(keyboard.ReceivedReports().empty());
}

TEST_F(FirmwareTransferTest, AFileNamedTempIsNeverTouchedAndMaySelfBeSent) {
  Connect();
  const std::vector<std::uint8_t> users = PatternImage(3000, 9);
  const auto temp = copies.Write("temp", users);
  ASSERT_TRUE(
      Flash(files.Write("segment1.bin", PatternImage(700, 1)), Processor::kBluetooth).Completed());
  // The first transfer made its copy beside this file; had it used the plain name, the user's 3000
  // bytes would now be the other image.
  EXPECT_EQ(TempFolder::Read(temp), users);

  // Source and copy now share a folder, and removing the copy at the end must not take the source
  // with it.
  const TransferOutcome outcome = Flash(temp, Processor::kBluetooth);
  ASSERT_TRUE(outcome.Completed()) << DescribeOutcome(outcome);
  EXPECT_EQ(keyboard.ReceivedImages().back().bytes, users);
  EXPECT_EQ(TempFolder::Read(temp), users);
  EXPECT_EQ(copies.Names(), (std::vector<std::string>{"temp"}));
}

TEST_F(FirmwareTransferTest, EachCopyHasANameOfItsOwnAndOnlyItsOwnerMayReadIt) {
  Connect();
  const auto file = files.Write("segment1.bin", PatternImage(2048));
  // Readable by everyone, so that the 0600 expected below cannot simply have been taken over from
  // the source.
  std::filesystem::permissions(file, std::filesystem::perms(0644));
  std::vector<std::string> seen;
  mode_t mode = 0;
  const TransferOutcome outcome = TransferFirmwareFile(
      link, file, Processor::kBluetooth, copies.path(),
      [&](std::uint64_t, std::uint64_t) {
        // The copy exists only during the transfer, so it is looked at from the progress callback,
        // and the first call is enough.
        if (!seen.empty()) return;
        seen = copies.Names();
        struct stat info {};
        // If there is not exactly one file or stat fails, |mode| stays 0 and the comparison with
        // 0600 below fails.
        if (seen.size() == 1 && ::stat((copies / seen[0]).c_str(), &info) == 0)
          mode = info.st_mode & 07777;
      },
      {}, TransferTimings{std::chrono::milliseconds(400)});
  ASSERT_TRUE(outcome.Completed()) << DescribeOutcome(outcome);
  ASSERT_EQ(seen.size(), 1u);
  // The name holds this process's id and six random-looking characters: for process 4321 it could
  // be temp.quellmark-4321-a1B2c3. The id is what lets a later run tell whether the maker still
  // exists.
  EXPECT_TRUE(std::regex_match(
      seen[0], std::regex("temp\\.quellmark-" + std::to_string(::getpid()) + "-[A-Za-z0-9]{6}")))
      << seen[0];
  EXPECT_EQ(mode, 0600u);
  EXPECT_TRUE(copies.Names().empty());
}

TEST_F(FirmwareTransferTest, LeftoversOfEndedRunsGoAndNothingElse) {
  Connect();
  const std::string ended = std::to_string(EndedProcess());
  // The parent process is certain to be running during the test and is not the test itself.
  const std::string running = std::to_string(::getppid());
  copies.Write("temp.quellmark-" + ended + "-a1B2c3", {1});  // its maker is gone
  // Each name misses the leftovers' pattern or its condition by one thing: "toolong7" has eight
  // characters instead of six, and the last one has the right form but a living maker.
  const std::vector<std::string> kept{
      "layout_config.bin",
      "temp",
      "temp.backup",
      "temp.quellmark-" + ended + "-toolong7",
      "temp.quellmark-" + running + "-a1B2c3",  // its maker still runs
  };
  for (const std::string& name : kept)
    copies.Write(name, {2});
  // The name fits and the maker is gone, but it is a link and not a regular file, so it has to
  // stay.
  std::filesystem::create_symlink(files / "nowhere",
                                  copies / ("temp.quellmark-" + ended + "-zZ9yY8"));

  // The clean-up is part of an ordinary transfer, so any successful one will do to set it off.
  ASSERT_TRUE(
      Flash(files.Write("segment1.bin", PatternImage(64)), Processor::kBluetooth).Completed());
  std::vector<std::string> expected = kept;
  expected.push_back("temp.quellmark-" + ended + "-zZ9yY8");
  // The lists are compared in order, so the expected names are sorted after the link has been
  // added.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(copies.Names(), expected);
}

TEST_F(FirmwareTransferTest, AStopBeforeTheCopyIsDoneSendsNothingAndLeavesNothing) {
  Connect();
  std::stop_source stop;
  // Requested before the call, so the stop is already there when the copying begins and the
  // outcome does not depend on timing.
  stop.request_stop();
  const auto file = files.Write("segment1.bin", PatternImage(300000));
  const TransferOutcome outcome =
      TransferFirmwareFile(link, file, Processor::kBluetooth, copies.path(), {}, stop.get_token(),
                           TransferTimings{std::chrono::milliseconds(400)});
  // |cause| holds either kind of reason: a stop is one of the link's Outcome values, a bad file or
  // a failed copy a TransferFault.
  EXPECT_EQ(outcome.cause, Outcome::kStopped);
  EXPECT_TRUE(copies.Names().empty());
  EXPECT_TRUE(keyboard.ReceivedReports().empty());
}

TEST_F(FirmwareTransferTest, ALinkNamedTempIsNeitherFollowedNorRemoved) {
  Connect();
  const auto victim = files.Write("victim", {1, 2, 3});
  // Writing to "temp" through this link would overwrite |victim|, and removing "temp" would delete
  // the user's link; the test looks at both.
  std::filesystem::create_symlink(victim, copies / "temp");
  const auto file = files.Write("segment1.bin", PatternImage(64));

  ASSERT_TRUE(Flash(file, Processor::kBluetooth).Completed());
  EXPECT_EQ(TempFolder::Read(victim), (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_TRUE(std::filesystem::is_symlink(copies / "temp"));
}

TEST_F(FirmwareTransferTest, ChosenFileMayBeALink) {
  Connect();
  const std::vector<std::uint8_t> firmware = PatternImage(300, 2);
  const auto file = files.Write("real.bin", firmware);
  std::filesystem::create_symlink(file, files / "segment2_link.bin");
  // Links are refused no such thing on the source side: the chosen one is followed, and the bytes
  // of the file behind it are sent.
  ASSERT_TRUE(Flash(files / "segment2_link.bin", Processor::kMainboard).Completed());
  EXPECT_EQ(keyboard.ReceivedImages()[0].bytes, firmware);
}

TEST_F(FirmwareTransferTest, NotConnectedLeavesNoCopy) {
  const auto file = files.Write("segment2.bin", PatternImage(64));
  // No Connect() here: a single transfer expects an open link and does not look for the keyboard
  // itself.
  EXPECT_EQ(Flash(file, Processor::kMainboard).cause, Outcome::kNotFound);
  EXPECT_FALSE(CopyExists());
}

TEST_F(FirmwareTransferTest, WholeUpdateFindsAndIdentifies) {
  const auto file = files.Write("segment1.bin", PatternImage(100));
  const TransferOutcome outcome =
      RunFirmwareUpdate(link, file, Processor::kBluetooth, TransferFolders{copies.path()}, {}, {});
  ASSERT_TRUE(outcome.Completed()) << DescribeOutcome(outcome);
  EXPECT_EQ(keyboard.ReceivedIdentifications().size(), 2u);
  // Two identifications and then the image header for Bluetooth. The data reports do not appear
  // here, as only command reports are listed.
  EXPECT_EQ(keyboard.ReceivedCommands(), (std::vector<std::uint8_t>{0x01, 0x01, 0x12}));
}

TEST_F(FirmwareTransferTest, AStopDuringAnUnansweredIdentificationEndsTheUpdateAtOnce) {
  // Ten minutes for the reply: if the stop did not cut the wait short, the test would hang visibly
  // instead of passing by a timeout.
  const LinkTimings slow{std::chrono::milliseconds(50), std::chrono::minutes(10)};
  DeviceLink patient(transport, slow);
  keyboard.SetFault(CodeOf(Command::kIdentify), TestKeyboard::Fault::kNoReply);
  const auto file = files.Write("segment1.bin", PatternImage(100));
  std::stop_source stop;
  // Written by the update thread and read only after join(), so it needs no lock.
  TransferOutcome outcome;
  std::thread update([&] {
    outcome = RunFirmwareUpdate(patient, file, Processor::kBluetooth,
                                TransferFolders{copies.path()}, {}, stop.get_token());
  });
  // Waits until the first identification report has arrived, so the stop falls into the wait for
  // its answer and not before the update has begun.
  ASSERT_TRUE(keyboard.WaitForReports(1, kPatience));
  stop.request_stop();
  update.join();  // would take ten minutes a wait if the request did not end the identification
  EXPECT_EQ(outcome.cause, Outcome::kStopped);
  // A single 0x01: the stop also prevents another attempt at the identification.
  EXPECT_EQ(keyboard.ReceivedCommands(), (std::vector<std::uint8_t>{0x01}));
  EXPECT_TRUE(copies.Names().empty());
}

TEST_F(FirmwareTransferTest, WhileAnotherTransferHoldsTheKeyboardNothingIsSent) {
  // An ordinary file takes the place of the device node, so the test needs no real device to hold.
  const std::string node = files.Write("hidraw0", {}).string();
  NodeNamedTransport named(transport, node);
  DeviceLink onNode(named, kTimings);
  OtherProgramsTransfer other(node);
  // The other transfer has to hold the node before the update starts, or there would be nothing to
  // refuse.
  ASSERT_TRUE(other.Holds());
  const auto file = files.Write("segment1.bin", PatternImage(100));
  const TransferOutcome outcome = RunFirmwareUpdate(onNode, file, Processor::kBluetooth,
                                                    TransferFolders{copies.path()}, {}, {});
  EXPECT_EQ(outcome.cause, TransferFault::kBusy);
  EXPECT_EQ(DescribeOutcome(outcome).English(),
            "another transfer to this keyboard is under way; nothing was sent (" + node + ", by " +
                OtherProgramsTransfer::Holder() + ")");
  // Not even an identification went out, so the node is checked before the first report; one sent
  // now could disturb the transfer under way.
  EXPECT_TRUE(keyboard.ReceivedReports().empty());
  EXPECT_TRUE(copies.Names().empty());
}

}  // namespace
}  // namespace quellmark::testing
