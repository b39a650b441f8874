// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <variant>

#include "recording/RecordingFile.h"
#include "recording/RecordingFormat.h"
#include "support/TempFolder.h"

namespace quellmark::testing {
namespace {

using ::testing::HasSubstr;

// Checks the text form of a recording: a header line, then a line for each entry. The tests build
// the text from RecordingHeaderLine and RecordedEntryLine or from the fixed lines below, and pass
// it through Read to ReadRecording, which answers with a Recording or with a RecordingError that
// has a line number and a reason. The last test goes through ReadRecordingFile instead, where the
// file itself can be refused for its kind or size.
const std::string kHeader =
    R"({"format":"quellmark-recording","formatVersion":1,"program":"quellmarkctl",)"
    R"("programVersion":"3.2.2","device":{"path":"/dev/hidraw3","vendorId":48324,)"
    R"("productId":4176,"release":256,"usagePage":65280,"interface":1}})";
// A whole "out" report of 17 bytes. Its time of 10 matters to the damaged cases: an entry at 11
// may follow it, one at 9 may not.
const std::string kCounterOut =
    R"({"t":10,"dir":"out","report":"0102000000000000000000000000000003"})";

std::variant<Recording, RecordingError> Read(const std::string& text) {
  std::istringstream in(text);
  return ReadRecording(in);
}

TEST(RecordingFormat, WhatIsWrittenReadsBackTheSame) {
  // These are the ids of kHeader in hexadecimal: 0xBCC4 is 48324, 0x1050 is 4176, 0x0100 is 256
  // and 0xFF00 is 65280.
  RecordingHeader header{"quellmark", "3.2.2",
                         RecordedDevice{"/dev/hidraw7", 0xBCC4, 0x1050, 0x0100, 0xFF00, 2}};
  // The entries must satisfy the reader as well as the writer: the sent report has the full 17
  // bytes, and the times do not go back. Two entries share time 9, which is accepted.
  std::vector<RecordedEntry> entries = {
      {RecordedKind::kOpen, 0, {}, "/dev/hidraw7"},
      {RecordedKind::kSent, 5, std::vector<std::uint8_t>(17, 0xAB), {}},
      {RecordedKind::kReceived, 9, {0x01, 0x02, 0x01}, {}},  // a short read keeps its length
      {RecordedKind::kWriteFailed, 9, {}, {}},
      {RecordedKind::kUnplug, 12, {}, {}},
      {RecordedKind::kReplug, 400, {}, {}},
      {RecordedKind::kClose, 401, {}, {}},
  };
  // The line functions return their text without a break, so the caller has to add it.
  std::string text = RecordingHeaderLine(header) + "\n";
  for (const RecordedEntry& entry : entries)
    text += RecordedEntryLine(entry) + "\n";

  const auto read = Read(text);
  // The message after << is evaluated only when the assertion fails, so std::get<RecordingError>
  // does not throw on a good recording.
  ASSERT_TRUE(std::holds_alternative<Recording>(read)) << std::get<RecordingError>(read).reason;
  EXPECT_EQ(std::get<Recording>(read).header, header);
  EXPECT_EQ(std::get<Recording>(read).entries, entries);
}

// The field is written as null rather than left out, and reads back as an empty optional. A header
// with no entries after it is a valid recording.
TEST(RecordingFormat, AHeaderWithoutADeviceMeansNoneWasOpened) {
  const std::string line = RecordingHeaderLine(RecordingHeader{"quellmarkctl", "1.0", {}});
  EXPECT_THAT(line, HasSubstr(R"("device":null)"));
  const auto read = Read(line + "\n");
  ASSERT_TRUE(std::holds_alternative<Recording>(read));
  EXPECT_FALSE(std::get<Recording>(read).header.device);
}

TEST(RecordingFormat, DamagedTruncatedAndForeignRecordingsAreRefusedWithLineAndReason) {
  struct Case {
    std::string text;
    std::size_t line;
    std::string reason;
  };
  const Case cases[] = {
      {"", 1, "empty"},
      {"\x7f"
       "ELF\x02\x01\n",
       1, "not a Quellmark recording"},
      {R"({"name":"something else"})"
       "\n",
       1, "not a Quellmark recording"},
      {R"({"format":"quellmark-recording","formatVersion":2,"program":"x","programVersion":"1",)"
       R"("device":null})"
       "\n",
       1, "recording format 2"},
      {kHeader + "\n" +
           R"({"t":1,"dir":"out","report":"0102"})"
           "\n",
       2, "not 17"},
      {kHeader + "\n" + kCounterOut + "\n" +
           R"({"t":11,"dir":"in","report":"01zz"})"
           "\n",
       3, "not hexadecimal"},
      {kHeader + "\n" +
           R"({"t":1,"dir":"sideways","report":"01"})"
           "\n",
       2, "sideways"},
      {kHeader + "\n" +
           R"({"t":1,"event":"explode"})"
           "\n",
       2, "unknown event"},
      {kHeader + "\n" +
           R"({"t":-1,"event":"close"})"
           "\n",
       2, "'t'"},
      {kHeader + "\n" +
           R"({"t":1,"event":"open"})"
           "\n",
       2, "'path' is missing"},
      {kHeader + "\n" + kCounterOut + "\n" +
           R"({"t":9,"event":"close"})"
           "\n",
       3, "earlier"},
      {kHeader + "\n" + kCounterOut + "\n" + R"({"t":11,"dir":"in","rep)", 3, "cut short"},
      {kHeader + "\n" + "[1,2\n" + kCounterOut + "\n", 2, "not valid JSON"},
      // The longest line is read (and found to be no JSON); one byte more is not read at all.
      {kHeader + "\n" + std::string(kRecordingLineLimit - 1, ' ') + "x\n", 2, "not valid JSON"},
      {kHeader + "\n" + std::string(kRecordingLineLimit + 1, ' ') + "\n", 2, "longer than 65536"},
      {kHeader + "\n" + kCounterOut + "\n" + std::string(kRecordingLineLimit * 3, ' '), 3,
       "longer than 65536"},
  };
  for (const Case& c : cases) {
    const auto read = Read(c.text);
    ASSERT_TRUE(std::holds_alternative<RecordingError>(read)) << c.text;
    EXPECT_EQ(std::get<RecordingError>(read).line, c.line) << c.text;
    // The reason is matched in part, so the wording around the telling words may change without
    // breaking a case.
    EXPECT_THAT(std::get<RecordingError>(read).reason, HasSubstr(c.reason)) << c.text;
  }
}

// The counterpart of the "cut short" case: a missing final break is no damage by itself, as long
// as the JSON on that line is complete.
TEST(RecordingFormat, ACompleteLastLineWithoutItsBreakIsKept) {
  const auto read = Read(kHeader + "\n" + kCounterOut);
  ASSERT_TRUE(std::holds_alternative<Recording>(read));
  EXPECT_EQ(std::get<Recording>(read).entries.size(), 1u);
}

// Only a regular file within the size limit is read for a replay; a FIFO without a writer, a
// device, a folder or a huge file is refused at once, with the reason.
TEST(RecordingFormat, OnlyARegularFileOfAKeyboardSessionsSizeIsReplayed) {
  TempFolder folder;
  const auto good = folder.Write("good.jsonl", {});
  // The stream is a temporary, closed at the end of this statement, so the content is in the file
  // before the reader opens it.
  std::ofstream(good) << kHeader << "\n" << kCounterOut << "\n";
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(folder / "folder");
  const auto huge = folder.Write("huge.jsonl", {});
  // One byte over the limit, 16777217 against 16777216, to test the boundary itself. The file is
  // extended without its content being written out here.
  std::filesystem::resize_file(huge, kRecordingSizeLimit + 1);
  // Reading goes through a link to its target, so this case must succeed like the plain file.
  std::filesystem::create_symlink(good, folder / "link.jsonl");
  struct Case {
    std::filesystem::path path;
    std::string reason;  // empty: read
  } cases[] = {
      {good, ""},
      {folder / "link.jsonl", ""},
      {folder / "missing", "it does not exist"},
      {folder / "fifo", "it is not a regular file"},
      {"/dev/zero", "it is not a regular file"},
      {folder / "folder", "it is a directory"},
      {huge, "it has 16777217 bytes; a recording has at most 16777216"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const auto read = ReadRecordingFile(c.path.string());
    if (c.reason.empty()) {
      ASSERT_TRUE(std::holds_alternative<Recording>(read)) << std::get<RecordingError>(read).reason;
      EXPECT_EQ(std::get<Recording>(read).entries.size(), 1u);
    } else {
      ASSERT_TRUE(std::holds_alternative<RecordingError>(read));
      EXPECT_EQ(std::get<RecordingError>(read).line, 0u);
      EXPECT_EQ(std::get<RecordingError>(read).reason, c.reason);
    }
  }
}

}  // namespace
}  // namespace quellmark::testing
