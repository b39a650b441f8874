// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CliRunner.h"
#include "SeveralKeyboardsTransport.h"
#include "cli/CliContext.h"
#include "cli/KeyboardSession.h"
#include "support/TempFolder.h"
#include "support/TestKeyboard.h"
#include "virtual/VirtualTransport.h"

namespace quellmark::testing {
namespace {

using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The device subcommands on a virtual keyboard of the test's own, with short waits.
class DeviceCliTest : public ::testing::Test {
 public:
  // Two waits of 50 ms. The expected text for a missing reply further down says "within 50 ms", so
  // the numbers change together. It is public because tests outside this fixture use it too.
  static constexpr LinkTimings kTimings{std::chrono::milliseconds(50),
                                        std::chrono::milliseconds(50)};

 protected:
  // Runs within one test share the same keyboard, so what one command changes, such as a reset
  // counter, is what the next one finds.
  CliRun Run(const std::vector<std::string>& args) { return RunCli(args, &transport, kTimings); }

  // Declared before the transport, which is built from it: members are constructed in this order
  // and destroyed in reverse, so the keyboard outlives its transport.
  TestKeyboard keyboard;
  VirtualTransport transport{keyboard};
};

TEST_F(DeviceCliTest, DemoRunsTheWholeConversationOneLineEach) {
  keyboard.SetClickCount(421);
  const CliRun run = Run({"demo"});
  EXPECT_EQ(run.status, cli::kExitOk) << run.err;
  EXPECT_EQ(run.out,
            "found: virtual:quellmark\n"
            "identify: ok\nidentify: ok\n"
            "count: 421\nreset: ok\ncount: 0\nclose: ok\n");
  // The bytes follow the printed lines: 0x01 for each identify, 0x02 for a count, 0x03 for the
  // reset, 0x02 again for the count after it and 0x0F for the close. The "found" line sends
  // nothing.
  EXPECT_THAT(keyboard.ReceivedCommands(), ElementsAre(0x01, 0x01, 0x02, 0x03, 0x02, 0x0F));
  // An identification string goes with each of the two identify commands, so two are expected.
  EXPECT_THAT(keyboard.ReceivedIdentifications(), ElementsAre("QuellmarkUtil3", "QuellmarkUtil3"));
  EXPECT_EQ(keyboard.ChecksumErrors(), 0);
}

// The rows run in order against one keyboard and are not independent. The count rows need the
// counter as set here, so they have to stay above the reset rows, after which it is 0.
TEST_F(DeviceCliTest, EachCommandInTextAndJson) {
  // Above 2^24, where a float would lose the last click.
  keyboard.SetClickCount(16777217);
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  const Case cases[] = {
      {{"count"}, "16777217\n"},
      {{"count", "--json"}, R"({"count":16777217,"path":"virtual:quellmark"})"},
      {{"identify"}, "identified\n"},
      {{"identify", "--json"}, R"({"identified":true,"path":"virtual:quellmark"})"},
      {{"list"}, "virtual:quellmark\tvendor bcc4\tproduct 1050\trelease 0100\tused\n"},
      {{"list", "--json"},
       R"({"keyboards":[{"path":"virtual:quellmark","productId":"1050","release":"0100",)"
       R"("used":true,"vendorId":"bcc4"}]})"},
      {{"reset"}, "0\n"},
      {{"reset", "--json"}, R"({"count":0,"path":"virtual:quellmark","reset":true})"},
      {{"close"}, "closed\n"},
  };
  for (const Case& c : cases) {
    const CliRun run = Run(c.args);
    EXPECT_EQ(run.status, cli::kExitOk) << c.args[0] << ": " << run.err;
    // The expected text decides how to compare. JSON is compared parsed, so key order and spacing
    // do not matter; plain text has to match to the byte, with its tabs and final newline.
    if (c.out.starts_with("{")) {
      EXPECT_EQ(json::parse(run.out), json::parse(c.out)) << run.out;
    } else {
      EXPECT_EQ(run.out, c.out);
    }
  }
}

TEST_F(DeviceCliTest, AMissingKeyboardIsOneLineAndFailsAllButList) {
  keyboard.Unplug();
  // A command that needs the keyboard fails with one line on the error stream and leaves standard
  // output empty, so a script reading the number gets nothing rather than a false 0.
  const CliRun count = Run({"count"});
  EXPECT_EQ(count.status, cli::kExitFailure);
  EXPECT_EQ(count.err, "quellmarkctl: no Quellmark keyboard found\n");
  EXPECT_EQ(count.out, "");

  // For list, no keyboard is an empty answer and not a failure: the exit status is ok, and the
  // same line still goes to the error stream.
  const CliRun list = Run({"list"});
  EXPECT_EQ(list.status, cli::kExitOk);
  EXPECT_EQ(list.out, "");
  EXPECT_EQ(list.err, "quellmarkctl: no Quellmark keyboard found\n");
  EXPECT_EQ(json::parse(Run({"list", "--json"}).out), json::parse(R"({"keyboards":[]})"));
}

// Lists the keyboard but cannot open it, as a hidraw node before udev has applied the rule.
class UnopenableTransport final : public HidTransport {
 public:
  explicit UnopenableTransport(std::string reason) : reason_(std::move(reason)) {}
  // The IDs and the release are the keyboard's own, so the command accepts this entry and gets as
  // far as Open.
  std::vector<HidInterfaceInfo> Enumerate() override {
    return {{"/dev/hidraw7", kKeyboardVendorId, kKeyboardProductId, kKeyboardRelease}};
  }
  // Fails for whatever path is asked, with the reason given to the constructor.
  Result<std::unique_ptr<HidConnection>> Open(const std::string&) override {
    return Failed{reason_};
  }

 private:
  std::string reason_;
};

TEST(DeviceCli, AKeyboardThatCannotBeOpenedSaysWhyWithTheHintOnce) {
  // The system's words get the hint; the hidraw transport's refusal carries it already.
  for (const std::string& reason :
       {std::string("Permission denied"), std::string(kPermissionDeniedReason)}) {
    UnopenableTransport transport(reason);
    const CliRun run = RunCli({"identify", "--json"}, &transport);
    EXPECT_EQ(run.status, cli::kExitFailure);
    // "Permission denied" has no " (", so find gives npos and substr keeps the whole text. The
    // transport's own reason is cut before its hint. Both must then end in the same line, with the
    // hint added once.
    const std::string said = reason.substr(0, reason.find(" ("));
    EXPECT_EQ(run.err, "quellmarkctl: the keyboard at /dev/hidraw7 cannot be opened: " + said +
                           " (see the README on the udev rule)\n")
        << reason;
    // With --json a failure is told twice: as a line on the error stream, and as an object on
    // standard output whose reason is a fixed word a script can test.
    EXPECT_EQ(json::parse(run.out)["error"]["reason"], "cannot-open");
  }
}

TEST(DeviceCli, AFailedExchangeSaysWhichAndWhatHappened) {
  // The fault is set on the keyboard before the command runs. The line is the message without the
  // program's name, and a null reason marks a row run without --json.
  struct Case {
    std::function<void(TestKeyboard&)> misbehave;
    std::vector<std::string> args;
    const char* line;
    const char* reason;
  };
  // Most faults here are tied to a command byte, so the failing step can lie in the middle of a
  // command. In the demo row identify and count succeed, and the fault on 0x03 stops it at the
  // reset, which is the step the message has to name.
  const Case cases[] = {
      {[](TestKeyboard& k) { k.SetFault(0x02, TestKeyboard::Fault::kNoReply); },
       {"count", "--json"},
       "read the click counter: no reply from the keyboard within 50 ms",
       "no-reply"},
      {[](TestKeyboard& k) { k.SetFault(0x01, TestKeyboard::Fault::kStatusZero); },
       {"identify", "--json"},
       "identify: refused by the keyboard (status 0)",
       "refused"},
      {[](TestKeyboard& k) { k.SetFault(0x03, TestKeyboard::Fault::kForeignReportId); },
       {"demo"},
       "reset the click counter: the keyboard answered with report ID 0x02 instead of 0x01",
       nullptr},
      // Pulled out right after the identify command, before the identification string.
      {[](TestKeyboard& k) { k.UnplugAfterReports(1); },
       {"identify", "--json"},
       "identify: the keyboard was unplugged",
       "unplugged"},
  };
  for (const Case& c : cases) {
    // A new keyboard for each row, so that a fault or an unplugging does not carry over to the
    // next one.
    TestKeyboard keyboard;
    VirtualTransport transport{keyboard};
    c.misbehave(keyboard);
    const CliRun run = RunCli(c.args, &transport, DeviceCliTest::kTimings);
    EXPECT_EQ(run.status, cli::kExitFailure) << c.line;
    EXPECT_EQ(run.err, std::string("quellmarkctl: ") + c.line + "\n");
    if (c.reason) {
      EXPECT_EQ(json::parse(run.out)["error"]["reason"], c.reason) << run.out;
    }
  }
}

// A link that closes under a step is a broken connection while the keyboard is still listed, and
// an unplugged keyboard once it is not, whichever way the step noticed.
TEST_F(DeviceCliTest, ALinkThatWentAwayIsToldApartFromAnUnpluggedKeyboard) {
  // A session is used directly here, because the link has to go away between two steps, and a
  // whole command run leaves no room for that.
  cli::KeyboardSession session(transport, kTimings);
  ASSERT_TRUE(session.Open());
  keyboard.DropConnections();
  // The full result is kept because the path is checked as well: it still names the keyboard after
  // the link is gone.
  const ExchangeResult broken = session.ReadCount();
  EXPECT_EQ(broken.outcome, Outcome::kConnectionLost);
  EXPECT_EQ(broken.path, VirtualKeyboard::kPath);

  // The same session has to open again after a lost link. Without a new link, the unplugging below
  // would not be met by an open connection.
  ASSERT_TRUE(session.Open());
  keyboard.Unplug();
  EXPECT_EQ(session.ReadCount().outcome, Outcome::kUnplugged);
  // Closing after the loss was already noticed still reports the unplugging, and not a success.
  EXPECT_EQ(session.Close().outcome, Outcome::kUnplugged);
}

// Two keyboards among a mouse and a keyboard of another release, as hidapi lists them.
class SeveralKeyboardsTest : public ::testing::Test {
 protected:
  // The order of the Add calls is the order of the listing, and the tests rely on /dev/hidraw3
  // being the first keyboard. The counts 5 and 7 tell which of the two answered.
  void SetUp() override {
    first.SetClickCount(5);
    second.SetClickCount(7);
    transport.AddOther({"/dev/hidraw2", 0x046d, 0xc52b, 0x1201});
    transport.AddKeyboard("/dev/hidraw3", first);
    // Differs from the keyboard in the release alone, so a match on vendor and product without the
    // release would show up in the tests.
    transport.AddOther({"/dev/hidraw4", kKeyboardVendorId, kKeyboardProductId, 0x0101});
    transport.AddKeyboard("/dev/hidraw5", second);
  }
  CliRun Run(const std::vector<std::string>& args) {
    return RunCli(args, &transport, DeviceCliTest::kTimings);
  }

  // Both keyboards come before the transport, so they outlive it. It has to see their later state:
  // a test unplugs the second one after SetUp and expects it gone from the listing.
  TestKeyboard first;
  TestKeyboard second;
  SeveralKeyboardsTransport transport;
};

TEST_F(SeveralKeyboardsTest, ListMarksTheKeyboardTheCommandsUse) {
  const std::string hidraw3 = "/dev/hidraw3\tvendor bcc4\tproduct 1050\trelease 0100";
  const std::string hidraw5 = "/dev/hidraw5\tvendor bcc4\tproduct 1050\trelease 0100";
  // The first keyboard is marked when no device is chosen. The other line ends after its release,
  // without a trailing tab.
  EXPECT_EQ(Run({"list"}).out, hidraw3 + "\tused\n" + hidraw5 + "\n");
  const CliRun chosen = Run({"list", "--device", "/dev/hidraw5"});
  EXPECT_EQ(chosen.status, cli::kExitOk) << chosen.err;
  EXPECT_EQ(chosen.out, hidraw3 + "\n" + hidraw5 + "\tused\n");
  // The option is accepted before the subcommand as well as after it.
  const json listed = json::parse(Run({"--device", "/dev/hidraw5", "list", "--json"}).out);
  // In JSON the mark is there on both entries, as false or true, where the text leaves it out.
  EXPECT_EQ(listed["keyboards"][0]["used"], false);
  EXPECT_EQ(listed["keyboards"][1]["used"], true);
  // Listing, even with a chosen device, must get by on enumeration without opening a node.
  EXPECT_TRUE(transport.Opened().empty());
}

TEST_F(SeveralKeyboardsTest, DeviceChoosesTheKeyboardAndWithoutItTheFirstIsUsed) {
  EXPECT_EQ(Run({"count"}).out, "5\n");
  EXPECT_EQ(Run({"--device", "/dev/hidraw5", "count"}).out, "7\n");
  const CliRun asJson = Run({"count", "--json", "--device", "/dev/hidraw5"});
  EXPECT_EQ(json::parse(asJson.out), json::parse(R"({"count":7,"path":"/dev/hidraw5"})"));
  // One open for each of the three commands, in their order, and none of a keyboard that was not
  // chosen.
  EXPECT_EQ(transport.Opened(),
            (std::vector<std::string>{"/dev/hidraw3", "/dev/hidraw5", "/dev/hidraw5"}));
}

TEST(DeviceCli, DeviceThroughASymbolicLinkUsesTheNodeItNames) {
  // A node and a link to it, as a udev rule's SYMLINK+= makes one.
  TempFolder folder;
  // The path is made canonical because the temporary folder may itself lie behind a link. The name
  // given to the transport has to equal the one the command gets by resolving the link.
  const std::filesystem::path node = std::filesystem::canonical(folder.Write("hidraw9", {}));
  std::filesystem::create_symlink(node, folder / "quellmark");
  TestKeyboard keyboard;
  keyboard.SetClickCount(9);
  SeveralKeyboardsTransport transport;
  transport.AddOther({"/dev/hidraw2", 0x046d, 0xc52b, 0x1201});
  transport.AddKeyboard(node.string(), keyboard);
  const CliRun run = RunCli({"--device", (folder / "quellmark").string(), "count"}, &transport,
                            DeviceCliTest::kTimings);
  EXPECT_EQ(run.status, cli::kExitOk) << run.err;
  EXPECT_EQ(run.out, "9\n");
  // What is opened is the node's own path, not the name of the link.
  EXPECT_EQ(transport.Opened(), std::vector<std::string>{node.string()});
}

// What is not one of the keyboards is refused by what the system lists, and never opened; a
// chosen keyboard that went away is not replaced by another one.
TEST_F(SeveralKeyboardsTest, APathThatIsNotAKeyboardIsRefusedAndNeverOpened) {
  const std::string list = "; 'quellmarkctl list' shows the keyboards present\n";
  // Makes /dev/hidraw5 a chosen keyboard that has gone, while the first one stays present as a
  // possible wrong substitute.
  second.Unplug();
  struct Case {
    std::string path;
    std::string err;
  };
  const Case cases[] = {
      {"/dev/hidraw2",
       "--device /dev/hidraw2: not a Quellmark keyboard (vendor 046d, product c52b, release 1201; "
       "the keyboard has vendor bcc4, product 1050, release 0100)"},
      {"/dev/hidraw4",
       "--device /dev/hidraw4: not a Quellmark keyboard (vendor bcc4, product 1050, release 0101; "
       "the keyboard has vendor bcc4, product 1050, release 0100)"},
      {"/dev/hidraw5", "--device /dev/hidraw5: no keyboard is there"},
      {"/etc/passwd", "--device /etc/passwd: no keyboard is there"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const CliRun count = Run({"--device", c.path, "count", "--json"});
    EXPECT_EQ(count.status, cli::kExitFailure);
    EXPECT_EQ(count.err, "quellmarkctl: " + c.err + list);
    // A device of another kind and a path with nothing there share one reason in JSON; the message
    // tells them apart.
    EXPECT_EQ(json::parse(count.out)["error"]["reason"], "not-found");
    const CliRun listed = Run({"--device", c.path, "list"});
    EXPECT_EQ(listed.status, cli::kExitFailure);
    EXPECT_EQ(listed.err, "quellmarkctl: " + c.err + list);
    // The keyboards present are still printed, although the run fails. None is marked as used,
    // since the chosen one is not among them.
    EXPECT_EQ(listed.out, "/dev/hidraw3\tvendor bcc4\tproduct 1050\trelease 0100\n");
    const CliRun listedJson = Run({"--device", c.path, "list", "--json"});
    // The JSON message is the same sentence without the program's name in front and without the
    // final newline, which the shortened substr drops.
    EXPECT_EQ(json::parse(listedJson.out)["error"]["message"],
              c.err + list.substr(0, list.size() - 1));
  }
  EXPECT_TRUE(transport.Opened().empty());
  EXPECT_TRUE(first.ReceivedReports().empty());
}

TEST(DeviceCli, DeviceGoesWithNeitherTheBuiltInKeyboardNorAReplay) {
  // No transport is passed and no x.jsonl is written, so the combination of options has to be
  // refused by itself.
  for (const auto& args :
       {std::vector<std::string>{"--device", "/dev/hidraw3", "--virtual-keyboard", "count"},
        std::vector<std::string>{"count", "--replay", "x.jsonl", "--device", "/dev/hidraw3"}}) {
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, cli::kExitUsage) << ::testing::PrintToString(args);
    EXPECT_THAT(run.err, HasSubstr("excludes"));
  }
  // An empty path, as from an unset shell variable, is an error and not the same as leaving the
  // option out, which would use the first keyboard.
  const CliRun empty = RunCli({"--device", "", "count"});
  EXPECT_EQ(empty.status, cli::kExitUsage);
  EXPECT_THAT(empty.err, HasSubstr("--device: an empty path; give one that 'list' prints"));
}

TEST_F(DeviceCliTest, AnEmptyRecordingOrReplayFileIsAUsageErrorAndNothingIsSent) {
  // Both options are tried before and after the subcommand. With reset as the command, a run that
  // went ahead would send something to the keyboard, which the last check would notice.
  for (const auto& args : {std::vector<std::string>{"--replay", "", "reset"},
                           std::vector<std::string>{"reset", "--replay", ""},
                           std::vector<std::string>{"--record", "", "reset"},
                           std::vector<std::string>{"reset", "--record", ""}}) {
    const CliRun run = Run(args);
    EXPECT_EQ(run.status, cli::kExitUsage) << ::testing::PrintToString(args);
    EXPECT_THAT(run.err, HasSubstr("an empty FILE")) << ::testing::PrintToString(args);
  }
  EXPECT_TRUE(keyboard.ReceivedReports().empty());
}

TEST(DeviceCli, TheBuiltInVirtualKeyboardAnswersAfterTheGlobalOption) {
  // No transport is passed, so the answer comes from the built-in keyboard, whose counter reads
  // 421 in both runs.
  for (const auto& args : {std::vector<std::string>{"--virtual-keyboard", "count"},
                           std::vector<std::string>{"count", "--virtual-keyboard"}}) {
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, cli::kExitOk) << run.err;
    EXPECT_EQ(run.out, "421\n");
  }
}

TEST(DeviceCli, TheBuiltInVirtualKeyboardReportsTheVersionsTheWindowShows) {
  const CliRun run = RunCli({"--virtual-keyboard", "versions"});
  EXPECT_EQ(run.status, cli::kExitOk) << run.err;
  // Searching backwards from position 0 can match at the start alone, so this tests a prefix and
  // leaves what follows the two lines open.
  EXPECT_EQ(run.out.rfind(
                "Firmware Versions:\nBluetooth-0100000001470223\nMainboard-0200000002500145\n", 0),
            0U)
      << run.out;
}

TEST(DeviceCli, VersionNamesTheProgramAndItsVersion) {
  const CliRun run = RunCli({"--version"});
  EXPECT_EQ(run.status, cli::kExitOk) << run.err;
  EXPECT_EQ(run.out, "quellmarkctl " QUELLMARK_VERSION "\n");
}

TEST(DeviceCli, UsageErrorsExitTwoAndHelpZero) {
  // The first element spells out its type, because the loop deduces the type of the list from it.
  // The rows are no command, an unknown command, a surplus argument, an unknown option and an
  // option that close does not take.
  for (const auto& args : {std::vector<std::string>{},
                           {"frobnicate"},
                           {"count", "now"},
                           {"--frobnicate", "count"},
                           {"close", "--json"}}) {
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, cli::kExitUsage) << ::testing::PrintToString(args);
    EXPECT_THAT(run.err, HasSubstr("quellmarkctl: "));
    EXPECT_EQ(run.out, "");
  }
  const CliRun help = RunCli({"--help"});
  EXPECT_EQ(help.status, cli::kExitOk);
  // Not the full set of commands: versions and doctor are run by other tests and are not looked
  // for here.
  for (const char* command : {"list", "identify", "count", "reset", "close", "demo", "layout"})
    EXPECT_THAT(help.out, HasSubstr(command));
  const CliRun countHelp = RunCli({"count", "--help"});
  EXPECT_EQ(countHelp.status, cli::kExitOk);
  EXPECT_THAT(countHelp.out, HasSubstr("--json"));
}

}  // namespace
}  // namespace quellmark::testing
