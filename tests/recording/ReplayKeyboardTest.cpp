// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "device/CommandReport.h"
#include "device/DeviceCommands.h"
#include "device/DeviceLink.h"
#include "device/ReplyLayouts.h"
#include "support/TempFolder.h"
#include "update/ImageFraming.h"
#include "virtual/ReplayKeyboard.h"
#include "virtual/ReplayRules.h"
#include "virtual/ReplayTransport.h"

namespace quellmark::testing {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;

// Checks that a recorded session can stand in for a keyboard, and that a program which departs
// from the recording is caught. Small helpers build recordings in memory. The fixture stacks a
// ReplayKeyboard, a ReplayTransport and a DeviceLink on one of them, and its tests send commands
// through the link, then ask the keyboard about a mismatch or unfinished reports. The ReplayRules
// tests need no link: they classify the sent reports of an image transfer and compare two
// transfers entry by entry. In both halves the order of the recorded entries matters as much as
// their bytes.
constexpr LinkTimings kReplayTimings{50ms, 1000ms};
constexpr const char* kPath = "/dev/hidraw5";

std::vector<std::uint8_t> BytesOf(const DeviceReport& report) {
  return {report.begin(), report.end()};
}

RecordedEntry Sent(const DeviceReport& report, std::uint64_t micros = 0) {
  return {RecordedKind::kSent, micros, BytesOf(report), {}};
}
RecordedEntry Received(const DeviceReport& report, std::uint64_t micros = 0) {
  return {RecordedKind::kReceived, micros, BytesOf(report), {}};
}
// Only an open marker carries the path. The other kinds leave it empty, and no marker has report
// bytes.
RecordedEntry Marker(RecordedKind kind, std::uint64_t micros = 0) {
  return {kind, micros, {}, kind == RecordedKind::kOpen ? kPath : ""};
}

// Sets only the report ID, the command code being answered and the status. The value-initialised
// rest stays zero, the last byte included, as in the counter replies printed further down.
DeviceReport Accepted(std::uint8_t type) {
  DeviceReport reply{};
  reply[0] = kReportId;
  reply[1] = type;
  reply[2] = kStatusAccepted;
  return reply;
}

Recording Make(std::vector<RecordedEntry> entries) {
  Recording recording;
  // The first test reads this device block back through Enumerate: the path, usage page 0xFF00,
  // and IDs that IsKeyboard has to accept.
  recording.header = {
      "quellmarkctl", "3.2.2",
      RecordedDevice{kPath, kKeyboardVendorId, kKeyboardProductId, kKeyboardRelease, 0xFF00, 1}};
  recording.entries = std::move(entries);
  return recording;
}

// Two counter readings, 1000 then 7, and a close.
Recording CounterSession(std::uint64_t replyDelay = 0) {
  const DeviceReport read = BuildCommandReport(Command::kReadCounter);
  // Times are in microseconds. The delay moves both counter replies away from their requests, but
  // not the answer to the close.
  return Make({Marker(RecordedKind::kOpen), Sent(read, 100),
               Received(BuildCounterReply(1000), 100 + replyDelay), Sent(read, 200000),
               Received(BuildCounterReply(7), 200000 + replyDelay),
               Sent(BuildCommandReport(Command::kClose), 300000), Received(Accepted(0x0F), 300010),
               Marker(RecordedKind::kClose, 300020)});
}

class ReplayTest : public ::testing::Test {
 protected:
  // May be called again within one test. The old link and transport go first, because assigning
  // the new ReplayKeyboard destroys the one they were built on.
  void Start(Recording recording, bool fast = true) {
    link.reset();
    transport.reset();
    keyboard = std::make_unique<ReplayKeyboard>(std::move(recording), fast);
    transport = std::make_unique<ReplayTransport>(*keyboard);
    link = std::make_unique<DeviceLink>(*transport, kReplayTimings);
  }

  // Declared from the bottom of the stack upwards, so that destruction runs from the link down to
  // the keyboard.
  std::unique_ptr<ReplayKeyboard> keyboard;
  std::unique_ptr<ReplayTransport> transport;
  std::unique_ptr<DeviceLink> link;
};

TEST_F(ReplayTest, AnswersFromTheRecordingUnderTheRecordedPathAndIds) {
  Start(CounterSession());
  const std::vector<HidInterfaceInfo> listed = transport->Enumerate();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].path, kPath);
  EXPECT_EQ(listed[0].usagePage, 0xFF00);
  EXPECT_TRUE(IsKeyboard(listed[0]));

  link->FindDevice();
  EXPECT_EQ(ReadCounter(*link).count, 1000);
  EXPECT_EQ(ReadCounter(*link).count, 7);
  EXPECT_TRUE(SendClose(*link));
  // The two checks complement each other: Mismatch tells of a report that departed from the
  // recording, Unfinished of recorded reports that were not sent. A full match needs both to come
  // back empty.
  EXPECT_FALSE(keyboard->Mismatch());
  EXPECT_EQ(keyboard->Unfinished(), "");
}

TEST_F(ReplayTest, TheFirstDifferenceStopsItWithTheReportsAndTheLastExchanges) {
  Start(CounterSession());
  link->FindDevice();
  ASSERT_EQ(ReadCounter(*link).count, 1000);
  ASSERT_EQ(ReadCounter(*link).count, 7);
  EXPECT_FALSE(ResetCounter(*link));  // the recording has the close here

  const std::optional<ReplayMismatch> mismatch = keyboard->Mismatch();
  ASSERT_TRUE(mismatch);
  EXPECT_EQ(mismatch->reportNumber, 3u);
  EXPECT_EQ(mismatch->line, 7u);
  EXPECT_EQ(mismatch->expected, BuildCommandReport(Command::kClose));
  EXPECT_EQ(mismatch->sent, BuildCommandReport(Command::kResetCounter));
  // Oldest first, so index 1 is the second read with its reply of 7.
  ASSERT_EQ(mismatch->lastExchanges.size(), 2u);
  EXPECT_EQ(mismatch->lastExchanges[1].replies,
            std::vector<std::vector<std::uint8_t>>{BytesOf(BuildCounterReply(7))});
  // Gone for the program: no keyboard listed, the link closed.
  EXPECT_TRUE(transport->Enumerate().empty());
  EXPECT_FALSE(link->IsOpen());

  // Two bytes are marked because the last byte of each sent report here is the sum of those before
  // it: 01 + 0f gives 10, 01 + 03 gives 04. A different command therefore changes both. The count
  // in a reply is little-endian, so e8 03 is 1000.
  EXPECT_EQ(DescribeMismatch(*mismatch),
            "replay: report 3 (line 7 of the recording) differs from the recording: the report "
            "differs from the recording\n"
            "  expected: 01 0f 00 00 00 00 00 00 00 00 00 00 00 00 00 00 10\n"
            "  sent:     01 03 00 00 00 00 00 00 00 00 00 00 00 00 00 00 04\n"
            "               ^^                                           ^^\n"
            "  the last exchanges before it:\n"
            "    report 1 sent 01 02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 03\n"
            "      reply  01 02 01 00 e8 03 00 00 00 00 00 00 00 00 00 00 00\n"
            "    report 2 sent 01 02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 03\n"
            "      reply  01 02 01 00 07 00 00 00 00 00 00 00 00 00 00 00 00\n");
}

TEST_F(ReplayTest, AReportPastTheEndAndAProgramThatStopsEarlyAreBothDifferences) {
  Start(Make({Marker(RecordedKind::kOpen), Sent(BuildCommandReport(Command::kReadCounter)),
              Received(BuildCounterReply(1))}));
  link->FindDevice();
  ASSERT_EQ(ReadCounter(*link).count, 1);
  EXPECT_FALSE(ResetCounter(*link));
  ASSERT_TRUE(keyboard->Mismatch());
  // No recorded report is left to compare with, so the optional is empty and the description has a
  // word where the bytes would be.
  EXPECT_FALSE(keyboard->Mismatch()->expected);
  EXPECT_THAT(DescribeMismatch(*keyboard->Mismatch()), HasSubstr("expected: nothing"));

  Start(CounterSession());
  link->FindDevice();
  ASSERT_EQ(ReadCounter(*link).count, 1000);
  EXPECT_EQ(keyboard->Unfinished(),
            "replay: the program sent 1 reports, but the recording holds 2 more; the next, report "
            "2 (line 5): 01 02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 03\n");
}

TEST_F(ReplayTest, RepliesKeepTheirRecordedDelayUnlessFast) {
  constexpr auto kDelay = 300ms;
  for (const bool fast : {false, true}) {
    // The recording counts in microseconds, so 300 ms becomes 300000: the request is at 100 and
    // its reply at 300100.
    Start(CounterSession(static_cast<std::uint64_t>(
              std::chrono::duration_cast<std::chrono::microseconds>(kDelay).count())),
          fast);
    link->FindDevice();
    // Taken after FindDevice, so that only the exchange itself is timed.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(ReadCounter(*link).count, 1000);
    const auto took = std::chrono::steady_clock::now() - start;
    if (fast) {
      // A loose bound is enough: finishing sooner than the recorded delay proves that it was not
      // waited out.
      EXPECT_LT(took, kDelay);
    } else {
      EXPECT_GE(took, kDelay);
    }
  }
}

TEST_F(ReplayTest, PullingOutAndPluggingBackInFollowTheRecording) {
  // Pulled out 50 ms after its answer, as it was recorded: the answer reaches the program first.
  Start(Make({Marker(RecordedKind::kOpen), Sent(BuildCommandReport(Command::kReadCounter), 0),
              Received(BuildCounterReply(5), 10), Marker(RecordedKind::kUnplug, 50000),
              Marker(RecordedKind::kClose, 50010), Marker(RecordedKind::kReplug, 50040),
              Marker(RecordedKind::kOpen, 50050),
              Sent(BuildCommandReport(Command::kReadCounter), 50060),
              Received(BuildCounterReply(6), 50070)}),
        false);
  // The callbacks may run on another thread than the test body, so the mutex guards the list and
  // the condition variable wakes the wait below.
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::string> events;
  // Declared after the mutex, the condition variable and the list, and so destroyed before them.
  // Its callbacks hold references to all three.
  ReplayDeviceWatcher watcher(*keyboard);
  ASSERT_TRUE(watcher.Start({[&](const std::string& path) {
                               std::lock_guard lock(mutex);
                               events.push_back("arrived " + path);
                               changed.notify_all();
                             },
                             [&](const std::string& path) {
                               std::lock_guard lock(mutex);
                               events.push_back("removed " + path);
                               changed.notify_all();
                             }}));
  link->FindDevice();
  ASSERT_EQ(ReadCounter(*link).count, 5);
  {
    std::unique_lock lock(mutex);
    // Waits for the arrival as well as the removal, because the next FindDevice needs the keyboard
    // to be back. The predicate also covers events that came before the wait began.
    ASSERT_TRUE(changed.wait_for(lock, 5s, [&] { return events.size() == 2; }));
  }
  link->FindDevice();
  ASSERT_EQ(ReadCounter(*link).count, 6);
  EXPECT_EQ(events, (std::vector<std::string>{std::string("removed ") + kPath,
                                              std::string("arrived ") + kPath}));
  EXPECT_FALSE(keyboard->Mismatch());
}

// A 1030-byte image under header 0x12: two blocks, the keyboard accepting both.
std::vector<RecordedEntry> ImageEntries(const std::vector<std::uint8_t>& image) {
  // For 1030 bytes the entries are: 0 the header, 1 its reply, 2 to 65 the data reports of the
  // first block, 66 its check, 67 the reply, and from 68 on the second block. The list ends with
  // the last check and its reply. The tests below index by these positions.
  std::vector<RecordedEntry> entries;
  // These sums cover the whole image, while each block check further down covers its own block
  // alone.
  ImageHeader header{Command::kBluetoothFirmware, static_cast<std::uint32_t>(image.size()),
                     ComputeImageSums(image)};
  entries.push_back(Sent(BuildImageHeader(header)));
  entries.push_back(Received(Accepted(0x12)));
  for (std::size_t start = 0; start < image.size(); start += kImageBlockSize) {
    // Shortens the last block when the image is not a multiple of the block size.
    const std::size_t end = std::min(image.size(), start + kImageBlockSize);
    for (std::size_t at = start; at < end; at += kImageBytesPerReport) {
      // At least one byte, since at is below end, and no more than a report can take. The
      // dereference below relies on the report being built.
      const std::size_t piece = std::min(kImageBytesPerReport, end - at);
      entries.push_back(
          Sent(*BuildImageDataReport(std::span<const std::uint8_t>(image.data() + at, piece))));
    }
    entries.push_back(Sent(BuildBlockCheck(
        ComputeImageSums(std::span<const std::uint8_t>(image.data() + start, end - start)))));
    entries.push_back(Received(Accepted(0x12)));
  }
  return entries;
}

// Runs |sent| through a comparator against |recorded|: the reason of the first difference, or
// empty.
std::string FirstDifference(const std::vector<RecordedEntry>& recorded,
                            const std::vector<RecordedEntry>& sent) {
  // Roles come from the recorded side only, so each sent report is judged by its place in the
  // recording. Both lists must therefore line up index by index, which holds for images of equal
  // length.
  const std::vector<ReportRole> roles = ClassifySentReports(recorded);
  // One comparator serves the whole pass, because some differences only show across reports, such
  // as data that does not fit the sums in an earlier header.
  ReplayComparator comparator;
  for (std::size_t i = 0; i < recorded.size(); ++i) {
    if (recorded[i].kind != RecordedKind::kSent) continue;
    DeviceReport expected{};
    DeviceReport actual{};
    std::copy_n(recorded[i].bytes.begin(), kReportSize, expected.begin());
    std::copy_n(sent[i].bytes.begin(), kReportSize, actual.begin());
    if (auto reason = comparator.Check(roles[i], expected, actual))
      return "report at " + std::to_string(i) + ": " + *reason;
  }
  return {};
}

TEST(ReplayRules, AnotherImageOfTheSameLengthIsComparedByRule) {
  const std::vector<RecordedEntry> recorded = ImageEntries(PatternImage(1030, 1));
  const std::vector<ReportRole> roles = ClassifySentReports(recorded);
  EXPECT_EQ(roles[0].kind, ReportRole::Kind::kImageHeader);
  EXPECT_EQ(roles[2].kind, ReportRole::Kind::kImageData);
  EXPECT_EQ(roles[2 + 64].kind, ReportRole::Kind::kBlockCheck);
  EXPECT_EQ(roles[2 + 64 + 2].kind, ReportRole::Kind::kImageData);
  EXPECT_EQ(roles.back().kind, ReportRole::Kind::kLiteral);  // the reply

  // The baseline: a transfer compared with itself. The next line changes the image contents and
  // with them the sums, and still no difference may be found.
  EXPECT_EQ(FirstDifference(recorded, recorded), "");
  EXPECT_EQ(FirstDifference(recorded, ImageEntries(PatternImage(1030, 2))), "");
}

TEST(ReplayRules, TheRulesStillCatchWrongSumsAndFraming) {
  const std::vector<RecordedEntry> recorded = ImageEntries(PatternImage(1030, 1));
  // The last entry is the reply to this check, and the entry before it is a data report of the
  // short second block.
  const std::size_t secondCheck = recorded.size() - 2;
  // Each spoil function damages a transfer in place, and reason is a part of the text that the
  // comparison must then give.
  struct Case {
    std::string what;
    std::function<void(std::vector<RecordedEntry>&)> spoil;
    std::string reason;
  };
  const Case cases[] = {
      {"header checksum", [](auto& e) { e[0].bytes[6] ^= 1; }, "checksum byte"},
      {"length",
       [](auto& e) {
         // Byte 16 is changed along with the length, because a header byte changed alone is
         // reported as a checksum error, as in the case before.
         e[0].bytes[2] ^= 1;
         e[0].bytes[16] ^= 1;
       },
       "differs from the recording"},
      {"block sums", [&](auto& e) { e[secondCheck].bytes[1] ^= 1; }, "block check's sums"},
      {"padding", [&](auto& e) { e[secondCheck - 1].bytes[16] = 0xAA; }, "past the image's end"},
      {"data not announced",
       [](auto& e) {
         // The header of yet another image: the data and block checks fit together, not it.
         e[0] = ImageEntries(PatternImage(1030, 3))[0];
       },
       "sums its header announced"},
  };
  for (const Case& c : cases) {
    // Built anew for each case, since the damage is done in place. It has to be another image than
    // the recorded one, or the reports would be compared literally and the rules not reached.
    std::vector<RecordedEntry> sent = ImageEntries(PatternImage(1030, 2));
    c.spoil(sent);
    EXPECT_THAT(FirstDifference(recorded, sent), HasSubstr(c.reason)) << c.what;
  }
  // The same image sent: every byte literally, so a changed data byte is a difference.
  std::vector<RecordedEntry> same = recorded;
  // Entry 5 is the fourth data report. With another image this byte would count as mere content.
  same[5].bytes[3] ^= 1;
  EXPECT_THAT(FirstDifference(recorded, same), HasSubstr("report at 5"));
}

TEST(ReplayRules, ARejectedBlockEndsTheImage) {
  std::vector<RecordedEntry> recorded = ImageEntries(PatternImage(1030, 1));
  // The reply to the first block's check: the header and its reply, 64 data reports and the check
  // come before it, which makes it entry 67.
  const std::size_t firstAnswer = 2 + 64 + 1;
  recorded[firstAnswer].bytes[2] = kStatusRejected;
  // Cuts off the second block, so that the counter read comes directly after the rejection, where
  // a data report would otherwise stand. If the image were still open, the read would be
  // classified as image data.
  recorded.resize(firstAnswer + 1);
  recorded.push_back(Sent(BuildCommandReport(Command::kReadCounter)));
  EXPECT_EQ(ClassifySentReports(recorded).back().kind, ReportRole::Kind::kLiteral);
}

}  // namespace
}  // namespace quellmark::testing
