// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/AutoUpdatePlan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "support/LogCapture.h"
#include "update/SegmentFileName.h"

namespace quellmark {
namespace {

using Kind = AutoUpdateDecision::Kind;

// Keyboard: Bluetooth number 0807060501 model 040302; mainboard number 1817161511 model 141312.
const KeyboardVersionTexts kKeyboard{"0807060501", "040302", "1817161511", "141312"};

// "segmentN_" + X7..X4 + model + X0 + rest: 29 characters with ".bin".
std::string Name(char processor, const std::string& high, const std::string& model,
                 const std::string& low, const std::string& rest = ".bin") {
  // The version number is split around the model: Name('1', "08070605", "040302", "02") gives
  // segment1_0807060504030202.bin, which is 9 + 8 + 6 + 2 + 4 = 29 characters, with the number
  // 0807060502 and the model 040302.
  return std::string("segment") + processor + "_" + high + model + low + rest;
}

// A start carries no message; the comparison covers that too, so a decision that starts and also
// says something fails the test.
AutoUpdateDecision Start(const std::string& file, Processor processor) {
  return {Kind::kStartTransfer, file, processor, {}};
}
AutoUpdateDecision Say(const std::string& file, Processor processor, const char* message) {
  return {Kind::kMessage, file, processor, {kAutoUpdateContext, message}};
}

TEST(SegmentFileName, ProcessorFromTheFileNameOnly) {
  // The folder says segment1 and the file segment2: only the part after the last slash counts.
  EXPECT_EQ(ProcessorOfSegmentFile("/fw/segment1/segment2_v3.bin"), Processor::kMainboard);
  // With both marks in one name segment1 decides, although segment2 stands first.
  EXPECT_EQ(ProcessorOfSegmentFile("/fw/a_segment2_segment1.bin"), Processor::kBluetooth);
  // The mark is matched with its case, so a capital S names no processor.
  EXPECT_EQ(ProcessorOfSegmentFile("/fw/Segment1.bin"), std::nullopt);
  EXPECT_EQ(ProcessorOfSegmentFile("/segment1/firmware.bin"), std::nullopt);
}

TEST(SegmentFileName, FieldsByPosition) {
  const std::string name = Name('2', "18171615", "141312", "11");
  ASSERT_EQ(name.size(), 29u);
  // The number is put together from both sides of the model: 18171615 before it and 11 after it.
  EXPECT_EQ(ParseSegmentFileName(name),
            (SegmentFileVersion{Processor::kMainboard, "1817161511", "141312"}));
  EXPECT_EQ(ParseSegmentFileName(name.substr(0, 28)), std::nullopt);
  // Still 29 characters long, since nine are replaced by nine: only the unknown processor digit
  // can be the reason for the refusal.
  EXPECT_EQ(ParseSegmentFileName("segment3_" + name.substr(9)), std::nullopt);
}

// One row of the table. |startedBefore| is the flag as PlanAutoUpdate() finds it, true when a
// transfer was started earlier in the run; PrintTo makes a failure show the row's title instead of
// raw bytes.
struct PlanCase {
  const char* what;
  std::vector<std::string> files;
  bool startedBefore;
  std::vector<AutoUpdateDecision> expected;
  friend void PrintTo(const PlanCase& c, std::ostream* out) { *out << c.what; }
};

class AutoUpdatePlanTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(AutoUpdatePlanTest, Decides) {
  const PlanCase& c = GetParam();
  // A copy, because PlanAutoUpdate() changes the flag while the row is const.
  bool started = c.startedBefore;
  EXPECT_EQ(PlanAutoUpdate(c.files, kKeyboard, started), c.expected);
  const bool anyStart = std::ranges::any_of(
      c.expected, [](const AutoUpdateDecision& d) { return d.kind == Kind::kStartTransfer; });
  // The flag has to be set by a start and must not be cleared when the call starts nothing.
  EXPECT_EQ(started, c.startedBefore || anyStart);
}

// Each is newer than kKeyboard by one in the last digit: 0807060502 against 0807060501, and
// 1817161512 against 1817161511. The models match.
const std::string kNewerBt = Name('1', "08070605", "040302", "02");
const std::string kNewerMb = Name('2', "18171615", "141312", "12");

// Several rows change one thing against a file that would otherwise start or be the latest, so the
// title names the deciding rule. The mismatch row has the highest number of all decimal digits,
// yet model 040303 is not 040302. In the last two rows the message names the other processor, the
// one whose update is under way, and not the file's own.
INSTANTIATE_TEST_SUITE_P(
    Table, AutoUpdatePlanTest,
    ::testing::Values(
        PlanCase{
            "28 characters are ignored", {Name('1', "08070605", "040302", "02", "bin")}, false, {}},
        PlanCase{"29 characters and newer start",
                 {kNewerBt},
                 false,
                 {Start(kNewerBt, Processor::kBluetooth)}},
        PlanCase{"equal numbers are the latest",
                 {Name('1', "08070605", "040302", "01"), Name('2', "18171615", "141312", "11")},
                 false,
                 {Say(Name('1', "08070605", "040302", "01"), Processor::kBluetooth,
                      kBluetoothLatestMessage),
                  Say(Name('2', "18171615", "141312", "11"), Processor::kMainboard,
                      kMainboardLatestMessage)}},
        PlanCase{"older is the latest",
                 {Name('2', "18171615", "141312", "10")},
                 false,
                 {Say(Name('2', "18171615", "141312", "10"), Processor::kMainboard,
                      kMainboardLatestMessage)}},
        PlanCase{"model mismatch is skipped", {Name('1', "99999999", "040303", "99")}, false, {}},
        // Read as decimal, "0a07060501" stopped at the "a" and never looked newer.
        PlanCase{"hex digits compare as hex",
                 {Name('1', "0a070605", "040302", "01")},
                 false,
                 {Start(Name('1', "0a070605", "040302", "01"), Processor::kBluetooth)}},
        PlanCase{"above 2^31 compares as hex",
                 {Name('2', "ff171615", "141312", "11")},
                 false,
                 {Start(Name('2', "ff171615", "141312", "11"), Processor::kMainboard)}},
        PlanCase{"not hex digits are skipped", {Name('1', "0807060z", "040302", "01")}, false, {}},
        PlanCase{"both newer: first starts, second waits",
                 {kNewerBt, kNewerMb},
                 false,
                 {Start(kNewerBt, Processor::kBluetooth),
                  Say(kNewerMb, Processor::kMainboard, kBluetoothBeingUpdatedMessage)}},
        PlanCase{"started earlier in the run",
                 {kNewerBt},
                 true,
                 {Say(kNewerBt, Processor::kBluetooth, kMainboardBeingUpdatedMessage)}}),
    [](const auto& plan) {
      // GoogleTest takes only letters, digits and underscores in these names, and they must differ
      // from each other. "above 2^31 compares as hex" becomes above_2_31_compares_as_hex, so two
      // titles may not differ in punctuation alone.
      std::string name = plan.param.what;
      std::ranges::replace_if(
          name, [](char c) { return !std::isalnum(c); }, '_');
      return name;
    });

TEST(AutoUpdatePlan, UnknownKeyboardVersionsMatchNothing) {
  bool started = false;
  // Both files would be acted on with kKeyboard; without known versions there is no decision, not
  // even a message, and the flag stays down.
  EXPECT_TRUE(PlanAutoUpdate({kNewerBt, kNewerMb}, KeyboardVersionTexts{}, started).empty());
  EXPECT_FALSE(started);
}

TEST(AutoUpdatePlan, NonHexVersionIsLogged) {
  // Set up before the call, to catch what is logged during it. The log is the one trace of such a
  // file, as the plan holds no decision for it.
  testing::LogCapture log;
  bool started = false;
  const std::string bad = Name('1', "0807060z", "040302", "01");
  PlanAutoUpdate({bad}, kKeyboard, started);
  EXPECT_TRUE(log.Contains(bad));
}

TEST(AutoUpdatePlan, MessagesAreExact) {
  // The space before the line break belongs to the text, so tidying it up fails here.
  EXPECT_STREQ(kMainboardBeingUpdatedMessage,
               "Mainboard is being updated, \nbluetooth need update next time");
  EXPECT_STREQ(kBluetoothBeingUpdatedMessage,
               "Bluetooth is being updated, \nmainboard need update next time");
}

}  // namespace
}  // namespace quellmark
