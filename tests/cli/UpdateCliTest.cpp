// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <condition_variable>
#include <csignal>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "CliRunner.h"
#include "SeveralKeyboardsTransport.h"
#include "cli/Cli.h"
#include "cli/CliContext.h"
#include "cli/InterruptStop.h"
#include "cli/TransferProgressPrinter.h"
#include "session/ProgramFolders.h"
#include "support/LayoutEditorFixture.h"
#include "support/NodeNamedTransport.h"
#include "support/OtherProgramsTransfer.h"
#include "support/TempFolder.h"
#include "support/TestKeyboard.h"
#include "update/TransferOutcome.h"
#include "virtual/VirtualTransport.h"

namespace quellmark::testing {
namespace {

using ::testing::AnyOf;
using ::testing::HasSubstr;
using ::testing::Matcher;

// B0..B7 | M0..M7 of the update dialog's worked example.
constexpr VirtualKeyboard::VersionRecord kExampleRecord{
    0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18};

// The update subcommands on a virtual keyboard of the test's own, with short waits; the copy
// and layout_config.bin go to a folder of the test's own.
class UpdateCliTest : public LayoutEditorTest {
 protected:
  // Runs the tool against the fixture's one keyboard. The terminal flag reaches only
  // outIsTerminal, so it changes how progress is drawn and not whether the command may ask a
  // question.
  CliRun Cli(const std::vector<std::string>& args, bool terminal = false) {
    return CliOn(transport, args, terminal);
  }
  // The body behind Cli, for tests that bring a transport of their own: a misbehaving keyboard,
  // several keyboards or one under a node's name. The 100 ms link timings are the "within 100 ms"
  // that expected messages further down spell out, so changing them here breaks those strings.
  CliRun CliOn(HidTransport& on, const std::vector<std::string>& args, bool terminal = false) {
    const QString folder = QString::fromStdString(copies.path().string());
    return RunCli(args, &on,
                  LinkTimings{std::chrono::milliseconds(100), std::chrono::milliseconds(100)},
                  [&](cli::CliContext& context) {
                    // Polling every millisecond keeps the readiness tests short: a timeout of 0.05
                    // s still leaves room for the three refusals that the first versions test sets
                    // up.
                    context.readoutTimings.pollInterval = std::chrono::milliseconds(1);
                    // Bounds the wait for a block's answer, so the case of a keyboard that stays
                    // silent after a block ends in a fraction of a second.
                    context.transferTimings.blockAnswerLimit = std::chrono::milliseconds(200);
                    // Both program folders are the same temporary one, so copies.Names() shows at
                    // once a transfer's leftover copy and a kept layout_config.bin.
                    context.folders = ProgramFolders{folder, folder};
                    context.outIsTerminal = terminal;
                  });
  }

  // On a terminal whose user types |typed| (then the input ends), through a pipe: the
  // command asks as it does on a real one.
  CliRun CliAnswering(const std::vector<std::string>& args, const std::string& typed) {
    // The read end stands in for standard input. It stays open until the run is over, because the
    // context holds only the bare descriptor.
    int pipeEnds[2];
    EXPECT_EQ(::pipe(pipeEnds), 0);
    // The whole answer is written before the command starts. The few bytes fit in the pipe's
    // buffer, so the write does not block, and with the write end then closed the reader meets the
    // end of input right after them.
    EXPECT_EQ(::write(pipeEnds[1], typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    ::close(pipeEnds[1]);
    const QString folder = QString::fromStdString(copies.path().string());
    CliRun run = RunCli(args, &transport,
                        LinkTimings{std::chrono::milliseconds(100), std::chrono::milliseconds(100)},
                        [&](cli::CliContext& context) {
                          // The context is set up here once more instead of through CliOn, which
                          // has no way to pass an input descriptor. Standard output is not marked
                          // as a terminal, so progress comes as plain lines.
                          context.readoutTimings.pollInterval = std::chrono::milliseconds(1);
                          context.folders = ProgramFolders{folder, folder};
                          context.inFd = pipeEnds[0];
                          context.inIsTerminal = true;
                        });
    ::close(pipeEnds[0]);
    return run;
  }

  // Counts the polls the keyboard saw. 0x10 is the readiness command, the same number the
  // foreign-report-ID test puts its fault on.
  int ReadinessQueries() const {
    const std::vector<std::uint8_t> commands = keyboard.ReceivedCommands();
    return static_cast<int>(std::count(commands.begin(), commands.end(), 0x10));
  }

  // Declared before the transport that refers to it, so it is built first and destroyed last.
  TestKeyboard keyboard;
  VirtualTransport transport{keyboard};
  // Two folders on purpose: this one holds what a test hands to the tool, the next what the tool
  // writes. An empty copies folder therefore says something about the tool alone.
  TempFolder files;
  TempFolder copies;
};

// Each half of the record prints from its last byte to its first: 01 02 .. 08 becomes
// 0807060504030201. The number is digits 1 to 8 with the last two, 08070605 and 01, and the model
// is digits 9 to 14, 040302.
TEST_F(UpdateCliTest, VersionsWaitForReadinessThenPrintTheDialogsTextAndTheTexts) {
  keyboard.SetNotReadyQueries(3);
  keyboard.SetVersionRecord(kExampleRecord);
  const CliRun run = Cli({"versions"});
  EXPECT_EQ(run.status, cli::kExitOk) << run.err;
  EXPECT_EQ(run.out,
            "Firmware Versions:\nBluetooth-0807060504030201\nMainboard-1817161514131211\n"
            "Bluetooth number: 0807060501\nBluetooth model: 040302\n"
            "Mainboard number: 1817161511\nMainboard model: 141312\n");
  // Three refusals and the answer that says ready make four queries: polling stops at the first
  // ready answer, and the version query does not go out before it.
  EXPECT_EQ(ReadinessQueries(), 4);
}

// The JSON splits each version into number and model as the plain output does. Its "text" member
// holds only the first three lines, with no newline at the end.
TEST_F(UpdateCliTest, VersionsAsJson) {
  keyboard.SetVersionRecord(kExampleRecord);
  const CliRun run = Cli({"versions", "--json"});
  ASSERT_EQ(run.status, cli::kExitOk) << run.err;
  const nlohmann::json parsed = nlohmann::json::parse(run.out);
  EXPECT_EQ(parsed["unknown"], false);
  EXPECT_EQ(parsed["bluetooth"],
            (nlohmann::json{
                {"version", "0807060504030201"}, {"number", "0807060501"}, {"model", "040302"}}));
  EXPECT_EQ(parsed["mainboard"]["number"], "1817161511");
  EXPECT_EQ(parsed["text"],
            "Firmware Versions:\nBluetooth-0807060504030201\nMainboard-1817161514131211");
}

// The keyboard can itself say that it does not know its versions. That is a successful readout
// with exit status 0, unlike a reply that fails to arrive.
TEST_F(UpdateCliTest, UnknownVersionsAreAnAnswer) {
  VirtualKeyboard::VersionRecord unknown{};
  // The first and last byte of both halves are 0xFF while the bytes between stay zero, so the
  // marker is recognised without the whole record being 0xFF.
  unknown[0] = unknown[7] = unknown[8] = unknown[15] = 0xFF;
  keyboard.SetVersionRecord(unknown);
  const CliRun text = Cli({"versions"});
  EXPECT_EQ(text.status, cli::kExitOk);
  // "Unknown" follows the heading on the same line, and no number or model lines come after it.
  EXPECT_EQ(text.out, "Firmware Versions:Unknown\n");
  const CliRun json = Cli({"versions", "--json"});
  EXPECT_EQ(nlohmann::json::parse(json.out)["unknown"], true);
}

// At one poll per millisecond a million refusals cannot run out in 0.05 s, so it is the timeout
// that ends the loop. The limit appears in the message as the user gave it.
TEST_F(UpdateCliTest, VersionsGiveUpAfterTheTimeout) {
  keyboard.SetNotReadyQueries(1000000);
  const CliRun run = Cli({"versions", "--timeout", "0.05"});
  EXPECT_EQ(run.status, cli::kExitFailure);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "quellmarkctl: the keyboard did not report ready within 0.05 s\n");
}

// A version reply that does not come (or not from the keyboard's report ID) is no answer:
// versions fails naming it, and firmware auto sends nothing, though the folder holds files that
// all-zero versions or a repeated first reply would take for newer firmware.
TEST_F(UpdateCliTest, AMissingVersionReplyFailsAndAutoSendsNothing) {
  using Fault = TestKeyboard::Fault;
  // The line is used three times below: alone on standard error, as the JSON message, and with ";
  // nothing was sent" added by firmware auto.
  struct Case {
    Fault fault;
    std::string reason;
    std::string line;
  };
  // The second case lets the first reply through and loses the second, which is how a half-filled
  // record would come about. The third does get a reply in time, so its reason differs from
  // "no-reply".
  const Case cases[] = {
      {Fault::kNoReply, "no-reply",
       "the keyboard did not send its first version reply within 100 ms"},
      {Fault::kLastReplyMissing, "no-reply",
       "the keyboard did not send its second version reply within 100 ms"},
      {Fault::kForeignReportId, "foreign-reply",
       "the keyboard sent its first version reply with report ID 0x02 instead of 0x01"},
  };
  // Newer than the mainboard of all-zero versions, and than that of the example record with
  // M5..M7 taken from the first reply again (1817161514131211 read as 0302011511).
  files.Write(
      "segment2_00000001000000"
      "01.bin",
      PatternImage(3000));
  // Compared by number, this file has 0302011611 against the misread 0302011511, and the model
  // 141312 agrees, so a readout that reused the first reply would pick it. The file above has
  // 0000000101 against zero in the same way.
  files.Write(
      "segment2_03020116141312"
      "11.bin",
      PatternImage(3000));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A new keyboard for each case, so that neither a fault nor a received report carries over
    // from the one before.
    TestKeyboard misbehaving;
    VirtualTransport to{misbehaving};
    misbehaving.SetVersionRecord(kExampleRecord);
    // 0x11 is the version query. Readiness is left working, so the commands get past the polling
    // and fail at the step under test.
    misbehaving.SetFault(0x11, c.fault);

    const CliRun text = CliOn(to, {"versions"});
    EXPECT_EQ(text.status, cli::kExitFailure);
    EXPECT_EQ(text.out, "");
    EXPECT_EQ(text.err, "quellmarkctl: " + c.line + "\n");
    const CliRun json = CliOn(to, {"versions", "--json"});
    EXPECT_EQ(json.status, cli::kExitFailure);
    // With --json the failure is an object on standard output that names the step, a reason for
    // scripts and the same sentence a person would read.
    EXPECT_EQ(
        nlohmann::json::parse(json.out)["error"],
        (nlohmann::json{{"step", "read the versions"}, {"reason", c.reason}, {"message", c.line}}));

    // --yes is given so that a missing confirmation cannot be what holds the transfer back; only
    // the failed readout can.
    const CliRun update = CliOn(to, {"firmware", "auto", "--yes", files.path().string()});
    EXPECT_EQ(update.status, cli::kExitFailure);
    EXPECT_EQ(update.err, "quellmarkctl: " + c.line + "; nothing was sent\n");
    EXPECT_TRUE(misbehaving.ReceivedImages().empty());
  }
}

// Unplugged while it polls for readiness or waits for the versions: both commands end at once
// instead of polling a keyboard that is gone until the timeout.
TEST_F(UpdateCliTest, AnUnpluggedKeyboardEndsTheReadoutAtOnce) {
  // The unplugging is placed by counting reports instead of by time, so it hits the same step of
  // the exchange on a slow machine as on a fast one.
  struct Case {
    const char* what;
    int notReady;
    int reportsBeforeUnplug;
  };
  // In the first case the three reports are all readiness polls. In the second the keyboard is
  // ready at once, so report one is the poll and report two the version query, and the keyboard
  // goes while its replies are awaited.
  const Case cases[] = {{"while not ready", 1000000, 3}, {"after the version query", 0, 2}};
  files.Write(
      "segment2_00000001000000"
      "01.bin",
      PatternImage(3000));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string segment = (files / "segment2_0000000100000001.bin").string();
    // flash is here too because it reads the keyboard's version for its preview. It carries on
    // when that version cannot be had, but not when the keyboard is gone.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"versions"},
          std::vector<std::string>{"firmware", "auto", "--yes", files.path().string()},
          std::vector<std::string>{"firmware", "flash", "--yes", segment}}) {
      TestKeyboard leaving;
      VirtualTransport to{leaving};
      leaving.SetNotReadyQueries(c.notReady);
      leaving.UnplugAfterReports(c.reportsBeforeUnplug);
      std::vector<std::string> timed = args;
      // Twenty seconds is far more than the test should take. A command that went on polling would
      // end with the "did not report ready" message instead, so the text compared below tells the
      // two apart without measuring time.
      timed.insert(timed.end(), {"--timeout", "20"});
      const CliRun run = CliOn(to, timed);
      EXPECT_EQ(run.status, cli::kExitFailure) << args[0];
      // versions has nothing to send, so only the two firmware commands add that nothing was sent.
      EXPECT_EQ(run.err, args[0] == "versions"
                             ? "quellmarkctl: the keyboard was unplugged\n"
                             : "quellmarkctl: the keyboard was unplugged; nothing was sent\n");
      EXPECT_TRUE(leaving.ReceivedImages().empty());
    }
  }
}

// Readiness answers that come with another report ID are not readiness, but the line says
// that the keyboard did answer.
TEST_F(UpdateCliTest, ReadinessAnsweredWithAnotherReportIdSaysSo) {
  // The fault sits on the readiness command, so the polls are answered with report ID 0x02 and the
  // loop runs into its timeout. The first half of the message is the plain timeout's, the second
  // half names the ID that came.
  keyboard.SetFault(0x10, TestKeyboard::Fault::kForeignReportId);
  const CliRun run = Cli({"versions", "--timeout", "0.05"});
  EXPECT_EQ(run.status, cli::kExitFailure);
  EXPECT_EQ(run.err,
            "quellmarkctl: the keyboard did not report ready within 0.05 s; it answered with "
            "report ID 0x02 instead of 0x01\n");
}

// The header's answer: what came is named, and an empty image is not "nothing was sent".
TEST_F(UpdateCliTest, FlashSaysWhatAnsweredTheHeader) {
  using Fault = TestKeyboard::Fault;
  // The size belongs to the case because the last one needs an empty file and a keyboard without a
  // fault.
  struct Case {
    Fault fault;
    std::size_t size;
    std::string err;
  };
  // The empty image ends in failure even though the keyboard did nothing wrong: its header was
  // accepted, so the message cannot claim that nothing was sent, and no firmware went either.
  const Case cases[] = {
      {Fault::kForeignReportId, 100,
       "quellmarkctl: the keyboard answered the image header with report ID 0x02 instead of "
       "0x01; nothing was sent\n"},
      {Fault::kNoReply, 100,
       "quellmarkctl: no answer to the image header within 100 ms; nothing was sent\n"},
      {Fault::kNone, 0,
       "quellmarkctl: the image is empty: the keyboard accepted its header, and there were no "
       "bytes to send after it\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    TestKeyboard misbehaving;
    VirtualTransport to{misbehaving};
    // 0x12 is the header command for the Bluetooth processor, which the segment1 name below
    // selects. A fault on 0x13 would not be met by this file.
    misbehaving.SetFault(0x12, c.fault);
    const std::string file = files.Write("segment1_x.bin", PatternImage(c.size)).string();
    const CliRun run = CliOn(to, {"firmware", "flash", "--yes", file});
    EXPECT_EQ(run.status, cli::kExitFailure);
    EXPECT_EQ(run.err, c.err);
    // The copy made for the transfer is removed when the header fails just as after a finished
    // one.
    EXPECT_TRUE(copies.Names().empty());
    // The preview warned of the empty file before it went.
    EXPECT_EQ(run.out.find("warning:          the file is empty\n") != std::string::npos,
              c.size == 0);
  }
}

// The header command tells which processor the image is meant for: 0x12 for Bluetooth, 0x13 for
// the mainboard. It comes from the segment1 or segment2 prefix unless --processor says otherwise.
TEST_F(UpdateCliTest, FlashSendsTheFileByteForByteAndRemovesTheCopy) {
  struct Case {
    std::string name;
    std::vector<std::string> extra;
    std::uint8_t command;
  };
  // The third name carries no processor, so the option supplies it. In the last one the option
  // contradicts the name and wins, and it is also given with an equals sign and a capital letter.
  const Case cases[] = {
      {"segment1_a.bin", {}, 0x12},
      {"segment2_b.bin", {}, 0x13},
      {"firmware.bin", {"--processor", "mainboard"}, 0x13},
      {"segment2_c.bin", {"--processor=Bluetooth"}, 0x12},
  };
  for (const Case& c : cases) {
    // The one keyboard serves all four cases, so its records are cleared for the count of one
    // image below to hold.
    keyboard.ClearRecords();
    const std::vector<std::uint8_t> firmware = PatternImage(2500, c.command);
    const std::filesystem::path file = files.Write(c.name, firmware);
    std::vector<std::string> args{"firmware", "flash", "--yes", file.string()};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const CliRun run = Cli(args);
    EXPECT_EQ(run.status, cli::kExitOk) << c.name << ": " << run.err;
    // Data goes out 16 bytes to a report, and a tenth is printed at the first report that reaches
    // it. 40% of 2500 is 1000 bytes; 62 reports give 992, so the line comes at the 63rd, with
    // 1008.
    EXPECT_THAT(run.out, HasSubstr("40% (1008 of 2500 bytes)\n"));
    EXPECT_THAT(run.out, HasSubstr("\ncompleted: the keyboard accepted all 2500 bytes\n"));
    const auto images = keyboard.ReceivedImages();
    ASSERT_EQ(images.size(), 1u) << c.name;
    EXPECT_EQ(images[0].command, c.command) << c.name;
    EXPECT_EQ(images[0].bytes, firmware) << c.name;
    EXPECT_TRUE(images[0].sumsMatched) << c.name;
    EXPECT_TRUE(copies.Names().empty()) << c.name;
  }
}

// What flash shows before it sends: the keyboard's version when it says it, the file's when
// the name carries one for the processor it goes to.
TEST_F(UpdateCliTest, FlashShowsTheFileItsSizeTheProcessorAndBothVersionsFirst) {
  // The same marker bytes as in the unknown-versions test. The lambda for that case takes this
  // record by reference, so it has to outlive the loop.
  VirtualKeyboard::VersionRecord unknown{};
  unknown[0] = unknown[7] = unknown[8] = unknown[15] = 0xFF;
  // An empty warning means that no warning line is expected. It is checked as well, since the
  // "sending" line must then follow the file version directly.
  struct Case {
    std::string name;
    std::vector<std::string> extra;
    std::function<void(TestKeyboard&)> setUp;
    std::string processor;
    std::string keyboardVersion;
    std::string fileVersion;
    std::string warning = {};
  };
  // The second file is sent to the other processor than its name says. Its digits describe
  // Bluetooth firmware, so they are not shown as a mainboard version, and a warning names the
  // mismatch. In the last case the readout times out, yet the file is still sent.
  const Case cases[] = {
      {"segment2_1817161514131299.bin",
       {},
       [](TestKeyboard& k) { k.SetVersionRecord(kExampleRecord); },
       "mainboard",
       "1817161514131211",
       "1817161514131299"},
      {"segment1_0807060504030201.bin",
       {"--processor", "mainboard"},
       [](TestKeyboard& k) { k.SetVersionRecord(kExampleRecord); },
       "mainboard",
       "1817161514131211",
       "not known from its name",
       "its name is for the Bluetooth processor"},
      // Digits 9 to 14 are the model: 999999 is not the keyboard's 141312.
      {"segment2_1817161599999912.bin",
       {},
       [](TestKeyboard& k) { k.SetVersionRecord(kExampleRecord); },
       "mainboard",
       "1817161514131211",
       "1817161599999912",
       "it is for model 999999; the keyboard's mainboard firmware is model 141312"},
      {"segment1_firmware-for-the-keyboard.bin",
       {},
       [&](TestKeyboard& k) { k.SetVersionRecord(unknown); },
       "Bluetooth",
       "not known (the keyboard does not know its firmware versions)",
       "not known from its name"},
      {"segment1_0807060504030201.bin",
       {"--timeout", "0.05"},
       [](TestKeyboard& k) { k.SetNotReadyQueries(1000000); },
       "Bluetooth",
       "not known (the keyboard did not report ready within 0.05 s)",
       "0807060504030201"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " " + c.keyboardVersion);
    // One case leaves its keyboard unready for a million queries, so each gets a keyboard of its
    // own.
    TestKeyboard target;
    VirtualTransport to{target};
    c.setUp(target);
    const std::string file = files.Write(c.name, PatternImage(2500)).string();
    std::vector<std::string> args{"firmware", "flash", "--yes", file};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const CliRun run = CliOn(to, args);
    // Every case ends in a completed transfer: with --yes a warning or an unknown version is
    // reported and does not stop it.
    EXPECT_EQ(run.status, cli::kExitOk) << run.err;
    std::string preview = "file:             " + file + "\n";
    preview += "size:             2500 bytes\n";
    preview += "processor:        " + c.processor + "\n";
    preview += "keyboard version: " + c.keyboardVersion + "\n";
    preview += "file version:     " + c.fileVersion + "\n";
    if (!c.warning.empty()) preview += "warning:          " + c.warning + "\n";
    // Ending the expected text with the start of the "sending" line proves that the whole preview
    // comes before the transfer and that nothing else stands between the two.
    preview += "sending " + file;
    EXPECT_THAT(run.out, ::testing::StartsWith(preview));
    EXPECT_EQ(target.ReceivedImages().size(), 1u);
  }
}

// On a terminal both commands ask; only yes sends, and --yes does not ask.
TEST_F(UpdateCliTest, OnATerminalOnlyYesSends) {
  // The record is one step behind the file below: number 0807060501 against 0807060502, with the
  // same model 040302. Without that, firmware auto would find nothing newer and would not come to
  // its question.
  keyboard.SetVersionRecord(kExampleRecord);
  const std::string file = files.Write("segment1_0807060504030202.bin", PatternImage(100)).string();
  const std::string question = "Send this firmware to the keyboard? [y/N] ";
  struct Case {
    std::vector<std::string> args;
    std::string typed;
    bool sent;
  };
  const std::vector<std::string> flash{"firmware", "flash", file};
  const std::vector<std::string> automatic{"firmware", "auto", files.path().string()};
  // Blanks around the answer and its case do not matter, but the whole line must be y or yes: "yes
  // please" is refused. An empty line and the end of the input count as no, as the capital N in
  // the question promises.
  const Case cases[] = {
      {flash, "yes\n", true},     {flash, " Y \n", true}, {automatic, "y\n", true},
      {flash, "n\n", false},      {flash, "\n", false},   {flash, "yes please\n", false},
      {flash, "", false},  // Ctrl-D
      {automatic, "no\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1] + " '" + c.typed + "'");
    keyboard.ClearRecords();
    const CliRun run = CliAnswering(c.args, c.typed);
    // The question follows the last line of the preview directly, so the user has both versions in
    // view when answering.
    EXPECT_THAT(run.out, HasSubstr("file version:     0807060504030202\n" + question));
    if (c.sent) {
      EXPECT_EQ(run.status, cli::kExitOk) << run.err;
      EXPECT_EQ(keyboard.ReceivedImages().size(), 1u);
    } else {
      EXPECT_EQ(run.status, cli::kExitFailure);
      EXPECT_EQ(run.err, "quellmarkctl: not confirmed; nothing was sent\n");
      EXPECT_TRUE(keyboard.ReceivedImages().empty());
      // 0x12 would be the image header. Other commands may have been received, because the version
      // is read before the question is asked, so the test cannot demand an empty list.
      EXPECT_THAT(keyboard.ReceivedCommands(), ::testing::Not(::testing::Contains(0x12)));
      EXPECT_TRUE(copies.Names().empty());
    }
  }
  for (const std::vector<std::string>& args : {flash, automatic}) {
    keyboard.ClearRecords();
    std::vector<std::string> withYes = args;
    withYes.push_back("--yes");
    // No answer is supplied. Had the command asked after all, the end of the input would count as
    // no and the status would show it.
    const CliRun run = CliAnswering(withYes, "");
    EXPECT_EQ(run.status, cli::kExitOk) << run.err;
    EXPECT_THAT(run.out, ::testing::Not(HasSubstr(question)));
    EXPECT_EQ(keyboard.ReceivedImages().size(), 1u);
  }
  // --quiet keeps what the question is about on a terminal, and only there.
  const std::vector<std::string> quiet{"firmware", "flash", file, "-q"};
  // The answer is no, so the run stops at the question; only the preview matters here. Asking
  // about a file without showing it would leave the user nothing to decide on.
  EXPECT_THAT(CliAnswering(quiet, "n\n").out, ::testing::StartsWith("file:             "));
  std::vector<std::string> quietWithYes = quiet;
  quietWithYes.push_back("--yes");
  // With --yes there is no question to explain, so --quiet silences the preview and the progress
  // too.
  EXPECT_EQ(Cli(quietWithYes).out, "");
}

// Without a terminal there is no one to ask: whatever comes on standard input, and however
// plausible or doubtful the file, nothing goes without --yes and the keyboard is not touched.
TEST_F(UpdateCliTest, WithoutATerminalOnlyYesSends) {
  keyboard.SetVersionRecord(kExampleRecord);
  files.Write("segment1_0807060504030202.bin", PatternImage(100));
  const std::string empty = files.Write("segment2_empty.bin", {}).string();
  const std::string bluetooth = (files / "segment1_0807060504030202.bin").string();
  struct Case {
    std::vector<std::string> args;
    std::string piped;  // what a script pipes in; nothing: no input at all
  };
  // The answers piped in include plain consent, and the files include an empty one and one for the
  // other processor. All get the same refusal, which shows that neither the input nor the file is
  // weighed.
  const Case cases[] = {
      {{"firmware", "flash", bluetooth}, "n\n"},
      {{"firmware", "flash", bluetooth}, "y\n"},
      {{"firmware", "flash", empty}, ""},
      {{"firmware", "flash", "--processor", "mainboard", bluetooth}, "yes\n"},
      {{"firmware", "flash", "--quiet", bluetooth}, ""},
      {{"firmware", "auto", files.path().string()}, "y\n"},
  };
  for (const Case& c : cases) {
    const std::string& command = c.args[1];
    SCOPED_TRACE(c.args.back() + " '" + c.piped + "'");
    // When nothing is piped, -1 stays in place and is handed over as the input descriptor, so a
    // command that tried to read would have no valid one.
    int pipeEnds[2] = {-1, -1};
    if (!c.piped.empty()) {
      ASSERT_EQ(::pipe(pipeEnds), 0);
      ASSERT_EQ(::write(pipeEnds[1], c.piped.data(), c.piped.size()),
                static_cast<ssize_t>(c.piped.size()));
      ::close(pipeEnds[1]);
    }
    const CliRun run = RunCli(c.args, &transport, {}, [&](cli::CliContext& context) {
      context.inFd = pipeEnds[0];
      context.inIsTerminal = false;
    });
    if (pipeEnds[0] >= 0) ::close(pipeEnds[0]);
    // A usage error, unlike the plain failure after a no on a terminal: a script can tell a
    // missing option from a refusal.
    EXPECT_EQ(run.status, cli::kExitUsage);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "quellmarkctl: firmware " + command +
                           ": standard input is not a terminal to ask on; add --yes to send "
                           "without asking\n");
    // Not even a readiness poll went out. The check for a terminal comes before the version
    // readout that the preview needs.
    EXPECT_TRUE(keyboard.ReceivedReports().empty());
    EXPECT_TRUE(copies.Names().empty());
  }
  // The same with --yes goes.
  const CliRun sent = Cli({"firmware", "flash", bluetooth, "--yes"});
  // The file that was refused above now goes, so --yes was the only thing missing.
  EXPECT_EQ(sent.status, cli::kExitOk) << sent.err;
  EXPECT_EQ(keyboard.ReceivedImages().size(), 1u);
}

// With --json stdout holds one object: how the transfer ended, or why none ran.
TEST_F(UpdateCliTest, FirmwareCommandsReportTheirEndAsJson) {
  keyboard.SetVersionRecord(kExampleRecord);
  const std::string file = files.Write("segment1_x.bin", PatternImage(2500)).string();
  const CliRun sent = Cli({"firmware", "flash", "--yes", "--json", file});
  ASSERT_EQ(sent.status, cli::kExitOk) << sent.err;
  const nlohmann::json done = nlohmann::json::parse(sent.out);
  EXPECT_EQ(done["completed"], true);
  EXPECT_EQ(done["cause"], "done");
  EXPECT_EQ(done["file"], file);
  EXPECT_EQ(done["processor"], "Bluetooth");
  // Both counts are in bytes of the image; they are equal only when all of it has gone.
  EXPECT_EQ(done["where"]["bytesSent"], 2500);
  EXPECT_EQ(done["where"]["imageLength"], 2500);
  EXPECT_EQ(done["message"], "completed: the keyboard accepted all 2500 bytes");

  TestKeyboard rejecting;
  VirtualTransport to{rejecting};
  // Blocks are counted from zero here and in the JSON, while the message counts from one: index 1
  // is "block 2". It is rejected after two blocks of 1024 bytes, hence 2048.
  rejecting.RejectBlock(1);
  const CliRun rejected = CliOn(to, {"firmware", "flash", "--yes", "--json", file});
  EXPECT_EQ(rejected.status, cli::kExitFailure);
  const nlohmann::json ended = nlohmann::json::parse(rejected.out);
  EXPECT_EQ(ended["completed"], false);
  EXPECT_EQ(ended["cause"], "block-rejected");
  EXPECT_EQ(
      ended["where"],
      (nlohmann::json{
          {"phase", "block-check"}, {"block", 1}, {"bytesSent", 2048}, {"imageLength", 2500}}));
  EXPECT_EQ(ended["message"], "the keyboard rejected block 2 after 2048 of 2500 bytes");

  // No transfer ran: the error object, with the reason a script tells apart.
  const CliRun unasked = Cli({"firmware", "flash", "--json", file});
  // No terminal is set up for this run and --yes is absent, so it ends before any transfer and the
  // output holds an "error" object instead of a "cause".
  EXPECT_EQ(unasked.status, cli::kExitUsage);
  EXPECT_EQ(nlohmann::json::parse(unasked.out)["error"]["reason"], "usage");
  // The content does not matter, since only the version in the name is compared. It equals the
  // keyboard's, so this file is not newer.
  files.Write("segment1_0807060504030201.bin", {1});  // the keyboard's own version
  // Removed so that the folder offers firmware auto just the file with the equal version.
  std::filesystem::remove(file);
  const CliRun nothing = Cli({"firmware", "auto", "--yes", "--json", files.path().string()});
  // Having nothing newer is a normal end: the status is 0 and the cause says why no image went.
  EXPECT_EQ(nothing.status, cli::kExitOk) << nothing.err;
  EXPECT_EQ(nlohmann::json::parse(nothing.out)["cause"], "nothing-to-send");
}

// The transfer searches for the keyboard again before it sends: with --device it finds the
// chosen one, not the first, and none once the chosen one is gone.
TEST_F(UpdateCliTest, FlashAndUploadGoToTheKeyboardDeviceNames) {
  // This keyboard is listed first, so a transfer that took the first one found would land here and
  // show in its reports.
  TestKeyboard other;
  SeveralKeyboardsTransport two;
  two.AddKeyboard("/dev/hidraw3", other);
  two.AddKeyboard("/dev/hidraw5", keyboard);
  const std::vector<std::uint8_t> firmware = PatternImage(1500);
  const std::string file = files.Write("segment1_x.bin", firmware).string();
  const CliRun flash = CliOn(two, {"--device", "/dev/hidraw5", "firmware", "flash", "--yes", file});
  ASSERT_EQ(flash.status, cli::kExitOk) << flash.err;
  // The option is accepted before the command with a separate value, as above, and after the
  // subcommand with an equals sign, as here.
  const CliRun upload =
      CliOn(two, {"layout", "upload", "--layout", "USA", "--device=/dev/hidraw5"});
  ASSERT_EQ(upload.status, cli::kExitOk) << upload.err;
  const auto images = keyboard.ReceivedImages();
  // The records are not cleared between the two runs, so the firmware and the layout stand in the
  // order they were sent.
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].bytes, firmware);
  // 0x14 is the header command of a layout, next to 0x12 and 0x13 for the two processors.
  EXPECT_EQ(images[1].command, 0x14);
  EXPECT_TRUE(other.ReceivedReports().empty());

  // The other keyboard stays plugged in. The run must fail although a keyboard is present, instead
  // of falling back to it.
  keyboard.Unplug();
  const CliRun gone = CliOn(two, {"--device", "/dev/hidraw5", "firmware", "flash", "--yes", file});
  EXPECT_EQ(gone.status, cli::kExitFailure);
  EXPECT_EQ(gone.err,
            "quellmarkctl: --device /dev/hidraw5: no keyboard is there; 'quellmarkctl list' shows "
            "the keyboards present\n");
  EXPECT_TRUE(other.ReceivedReports().empty());
}

// A name without a segment1 or segment2 prefix gives no processor, and the tool does not assume
// one. The message names the option that settles it, and the keyboard is left alone.
TEST_F(UpdateCliTest, FlashOfAFileOfNoProcessorIsAUsageError) {
  const CliRun run = Cli({"firmware", "flash", "--yes", files.Write("firmware.bin", {1}).string()});
  EXPECT_EQ(run.status, cli::kExitUsage);
  EXPECT_THAT(run.err, HasSubstr("--processor bluetooth|mainboard"));
  EXPECT_TRUE(keyboard.ReceivedReports().empty());
}

// The second name also lacks a processor, which alone would be a usage error. That the file does
// not exist is reported first, so the user is not sent to add an option for a file that is not
// there.
TEST_F(UpdateCliTest, FlashOfAMissingFileSaysSoBeforeAnythingElse) {
  for (const char* name : {"segment1_new.bin", "firmware.bin"}) {
    const std::string missing = (files / name).string();
    const CliRun run = Cli({"firmware", "flash", "--yes", missing});
    EXPECT_EQ(run.status, cli::kExitFailure);
    EXPECT_EQ(run.err, "quellmarkctl: firmware flash: " + missing + " does not exist\n");
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(keyboard.ReceivedReports().empty());
  }
}

TEST_F(UpdateCliTest, AFailedTransferIsOneLineExitOneAndTheCopyIsGone) {
  // The expected text is a matcher because the unplugged case has two right answers: the loss may
  // be noticed as a disconnection or as a report that fails to go out.
  struct Case {
    const char* what;
    std::function<void(TestKeyboard&)> setUp;
    Matcher<std::string> err;
  };
  // 3000 bytes take 188 data reports of 16 bytes, so a keyboard that goes after 100 reports is
  // lost in the middle of the image. The silent one is given up on after its first block, 1024
  // bytes, once the 200 ms limit for a block has passed.
  const Case cases[] = {
      {"rejected", [](TestKeyboard& k) { k.RejectBlock(1); },
       "quellmarkctl: the keyboard rejected block 2 after 2048 of 3000 bytes\n"},
      {"unplugged", [](TestKeyboard& k) { k.UnplugAfterReports(100); },
       AnyOf(HasSubstr("the keyboard was disconnected after"),
             HasSubstr("a report could not be sent after"))},
      {"silent", [](TestKeyboard& k) { k.SilenceBlockChecks(true); },
       "quellmarkctl: the keyboard did not answer block 1 in time after 1024 of 3000 bytes\n"},
  };
  const std::string file = files.Write("segment1_x.bin", PatternImage(3000)).string();
  for (const Case& c : cases) {
    TestKeyboard misbehaving;
    VirtualTransport to{misbehaving};
    c.setUp(misbehaving);
    const CliRun run = CliOn(to, {"firmware", "flash", "--yes", file});
    EXPECT_EQ(run.status, cli::kExitFailure) << c.what;
    EXPECT_THAT(run.err, c.err) << c.what;
    // Checked for each way of failing, since a copy left behind would also spoil the check of the
    // next case.
    EXPECT_TRUE(copies.Names().empty()) << c.what;
  }
}

// A stop is asked for by a signal but carried out between two reports, so the tool can still clean
// up and say how far it came. The two signals differ in exit status and in one word of the
// message.
TEST_F(UpdateCliTest, CtrlCAndSigtermStopBetweenReportsRemoveTheCopyAndSayWhere) {
  struct Case {
    int signal;
    int status;
    std::string says;
  };
  const Case cases[] = {
      {SIGINT, cli::kExitInterrupted, "interrupted"},
      {SIGTERM, cli::kExitTerminated, "terminated"},
  };
  // 65536 bytes are 4096 data reports. At the 500 microseconds set below they take about two
  // seconds, while the signal is raised after the first hundred.
  const std::string file = files.Write("segment2_x.bin", PatternImage(65536)).string();
  for (const Case& c : cases) {
    TestKeyboard slow;
    VirtualTransport to{slow};
    // Slow enough that the stop lands in the middle of the image.
    slow.SetReportInterval(std::chrono::microseconds(500));
    // The signal needs a thread of its own because the command keeps this one busy until it ends.
    // The thread is declared after the keyboard, so it is joined before the keyboard it waits on
    // is destroyed.
    std::jthread interrupter([&slow, &c] {
      // The two identifications and the header are past: the transfer is streaming.
      slow.WaitForReports(100, std::chrono::seconds(10));
      // This must happen while the command runs, for its handler is in place only then; at any
      // other moment the signal would meet whatever the test program has set.
      std::raise(c.signal);
    });
    const CliRun run = CliOn(to, {"firmware", "flash", "--yes", file});
    EXPECT_EQ(run.status, c.status) << c.says;
    // How many bytes had gone depends on timing, so any number is accepted there; the rest of the
    // line is fixed.
    EXPECT_THAT(run.err, ::testing::MatchesRegex("quellmarkctl: " + c.says +
                                                 ": stopped after [0-9]+ of 65536 bytes\n"));
    EXPECT_TRUE(copies.Names().empty()) << c.says;
    const auto images = slow.ReceivedImages();
    ASSERT_EQ(images.size(), 1u) << c.says;
    // The header was accepted, so the keyboard has an image on record, and the stop shows as one
    // that was never completed.
    EXPECT_FALSE(images[0].complete) << c.says;
  }
}

// --processor takes the processor's name in any case; anything else is a usage error in words.
TEST_F(UpdateCliTest, TheProcessorIsNamedInWords) {
  // The name gives no processor, so the option alone decides in both runs.
  const std::string file = files.Write("firmware.bin", PatternImage(100)).string();
  const CliRun wrong = Cli({"firmware", "flash", "--yes", "--processor", "keyboard", file});
  EXPECT_EQ(wrong.status, cli::kExitUsage);
  EXPECT_THAT(wrong.err, HasSubstr("--processor: 'keyboard' is neither bluetooth nor mainboard"));
  const CliRun right = Cli({"firmware", "flash", "--yes", "--processor", "MainBoard", file});
  EXPECT_EQ(right.status, cli::kExitOk) << right.err;
  ASSERT_EQ(keyboard.ReceivedImages().size(), 1U);
  EXPECT_EQ(keyboard.ReceivedImages()[0].command, 0x13);
}

// Refused before the preview and its question: nobody is asked to send what could never go.
TEST_F(UpdateCliTest, FlashOfSomethingNotARegularFileEndsAtOnceAndSaysWhatItIs) {
  // Opening a fifo that nobody writes to would block, and /dev/zero never ends. The kind of file
  // has to be looked at before anything is read, or this test would hang.
  const std::filesystem::path fifo = files / "segment1.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::filesystem::path folder = files / "segment1_folder.bin";
  std::filesystem::create_directory(folder);
  for (const std::filesystem::path& source : {fifo, std::filesystem::path("/dev/zero"), folder}) {
    // The processor is given because /dev/zero has no name to take it from; without it the command
    // could end as a usage error instead.
    const CliRun run =
        Cli({"firmware", "flash", "--yes", "--processor", "bluetooth", source.string()});
    EXPECT_EQ(run.status, cli::kExitFailure);
    EXPECT_THAT(run.err, HasSubstr("the image could not be read; nothing was sent (" +
                                   source.string() + " is a "));
    EXPECT_THAT(run.err, HasSubstr(", not a regular file)"));
    EXPECT_EQ(run.out, "") << source;
  }
  EXPECT_TRUE(keyboard.ReceivedImages().empty());
  EXPECT_TRUE(copies.Names().empty());
}

// The layout is written to layout_config.bin before the missing keyboard ends the command, so the
// user's layout survives. A firmware copy, by contrast, is gone after a failure.
TEST_F(UpdateCliTest, ALayoutUploadWithoutAKeyboardStillKeepsTheLayout) {
  keyboard.Unplug();
  const CliRun upload = Cli({"layout", "upload", "--layout", "USA"});
  EXPECT_EQ(upload.status, cli::kExitFailure);
  EXPECT_EQ(upload.err, "quellmarkctl: no Quellmark keyboard found\n");
  EXPECT_EQ(copies.Names(), (std::vector<std::string>{"layout_config.bin"}));
  EXPECT_EQ(TempFolder::Read(copies / "layout_config.bin").size(), 4096u);
}

TEST_F(UpdateCliTest, ASecondTransferToTheSameKeyboardIsRefusedWithNothingSent) {
  // What another quellmarkctl or the desktop program holds while it sends.
  const std::string node = files.Write("hidraw0", {}).string();
  NodeNamedTransport named(transport, node);
  OtherProgramsTransfer other(node);
  // The refusals below mean nothing unless the other transfer really holds this keyboard's node,
  // so the test ends here if it does not.
  ASSERT_TRUE(other.Holds());
  // The message names both the node and the holder, so the user can find out which program to wait
  // for.
  const std::string refused =
      "quellmarkctl: another transfer to this keyboard is under way; nothing was sent (" + node +
      ", by " + OtherProgramsTransfer::Holder() + ")\n";
  const CliRun flash = CliOn(named, {"firmware", "flash", "--yes",
                                     files.Write("segment1_x.bin", PatternImage(100)).string()});
  EXPECT_EQ(flash.status, cli::kExitFailure);
  EXPECT_EQ(flash.err, refused);
  EXPECT_TRUE(copies.Names().empty());
  // The layout is kept all the same, as when no keyboard is there.
  const CliRun upload = CliOn(named, {"layout", "upload", "--layout", "USA"});
  EXPECT_EQ(upload.status, cli::kExitFailure);
  EXPECT_EQ(upload.err, refused);
  EXPECT_EQ(copies.Names(), (std::vector<std::string>{"layout_config.bin"}));
  // The record and the file below give firmware auto something newer to send, so the refusal is
  // what stops it and not a lack of files.
  keyboard.SetVersionRecord(kExampleRecord);
  files.Write("segment1_0807060504030202.bin", PatternImage(100));
  const CliRun automatic = CliOn(named, {"firmware", "auto", "--yes", files.path().string()});
  EXPECT_EQ(automatic.status, cli::kExitFailure);
  EXPECT_EQ(automatic.err, refused);
  // Nothing arrived from any of the three commands. firmware auto is therefore refused before it
  // even asks for the versions, and the running transfer is not disturbed by a query.
  EXPECT_TRUE(keyboard.ReceivedReports().empty());
}

// Equal, newer, and newer for the other processor each get a line with the reason. Only one image
// goes per run, so the mainboard file is put off to the next although it is newer as well.
TEST_F(UpdateCliTest, AutoPrintsEachDecisionThenSendsTheNewerFile) {
  keyboard.SetVersionRecord(kExampleRecord);
  const std::vector<std::uint8_t> newer = PatternImage(1500, 9);
  files.Write("segment1_0807060504030201.bin", {1});  // equal to the keyboard's
  files.Write("segment1_0807060504030202.bin", newer);
  files.Write("segment2_1817161514131212.bin", {2});  // newer, but one transfer at a time
  // Its number, 1817161512, is above the keyboard's 1817161511, so only the model keeps it out:
  // 999999 against 141312.
  files.Write("segment2_1817161599999912.bin", {3});  // another model: skipped silently
  const CliRun run = Cli({"firmware", "auto", "--yes", files.path().string()});
  ASSERT_EQ(run.status, cli::kExitOk) << run.err;
  const std::string dir = files.path().string() + "/";
  // The expected text runs without a gap from the versions through the decisions and the preview
  // to the "sending" line. That also proves there is no line about the file of the other model.
  EXPECT_THAT(
      run.out,
      ::testing::StartsWith(
          "Firmware Versions:\nBluetooth-0807060504030201\nMainboard-1817161514131211\n" + dir +
          "segment1_0807060504030201.bin: Bluetooth is the latest version\n" + dir +
          "segment1_0807060504030202.bin: newer than the keyboard's Bluetooth firmware\n" + dir +
          "segment2_1817161514131212.bin: Bluetooth is being updated, mainboard need "
          "update next time\n"
          "file:             " +
          dir +
          "segment1_0807060504030202.bin\n"
          "size:             1500 bytes\n"
          "processor:        Bluetooth\n"
          "keyboard version: 0807060504030201\n"
          "file version:     0807060504030202\n"
          "sending " +
          dir + "segment1_0807060504030202.bin to the Bluetooth processor\n"));
  const auto images = keyboard.ReceivedImages();
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].command, 0x12);
  EXPECT_EQ(images[0].bytes, newer);
}

// The file's version equals the keyboard's, which does not count as newer. With --quiet the
// decision line is dropped too, and the status still says that all went well.
TEST_F(UpdateCliTest, AutoWithNothingNewerSendsNothing) {
  keyboard.SetVersionRecord(kExampleRecord);
  files.Write("segment2_1817161514131211.bin", {1});
  const CliRun run = Cli({"firmware", "auto", "--yes", files.path().string(), "--quiet"});
  EXPECT_EQ(run.status, cli::kExitOk);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(keyboard.ReceivedImages().empty());
}

TEST_F(UpdateCliTest, LayoutUploadSendsTheFileAndKeepsItAsLayoutConfig) {
  const std::string file = (files / "mine.bin").string();
  // The file comes from the tool's own layout build, because upload refuses contents that do not
  // form a valid layout.
  ASSERT_EQ(Cli({"layout", "build", "--layout", "USA", "--remap", "46=58,64", "-o", file}).status,
            cli::kExitOk);
  const std::vector<std::uint8_t> layout = TempFolder::Read(files / "mine.bin");
  // The byte counts printed below follow from the 16-byte reports: 10% of 4096 is 409.6, and 26
  // reports are the first to reach it, with 416. For 50% the mark falls exactly on a report, at
  // 2048.
  const CliRun run = Cli({"layout", "upload", file});
  ASSERT_EQ(run.status, cli::kExitOk) << run.err;
  // The same lines as "firmware flash": one per tenth, at the data report that reaches it.
  EXPECT_EQ(run.out,
            "sending the layout configuration\n"
            "10% (416 of 4096 bytes)\n"
            "20% (832 of 4096 bytes)\n"
            "30% (1232 of 4096 bytes)\n"
            "40% (1648 of 4096 bytes)\n"
            "50% (2048 of 4096 bytes)\n"
            "60% (2464 of 4096 bytes)\n"
            "70% (2880 of 4096 bytes)\n"
            "80% (3280 of 4096 bytes)\n"
            "90% (3696 of 4096 bytes)\n"
            "100% (4096 of 4096 bytes)\n"
            "completed: the keyboard accepted all 4096 bytes\n");
  const auto images = keyboard.ReceivedImages();
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].command, 0x14);
  EXPECT_EQ(images[0].bytes, layout);
  EXPECT_TRUE(images[0].sumsMatched);
  // The kept file is compared byte for byte with the one sent, and it stays after success, unlike
  // the copy of a firmware image.
  EXPECT_EQ(TempFolder::Read(copies / "layout_config.bin"), layout);
  // Without --usb-name the upload leaves the keyboard's name alone.
  EXPECT_TRUE(keyboard.ReceivedNames().empty());
}

// What "layout show" calls damaged is not sent, and a file that cannot be read says why.
TEST_F(UpdateCliTest, LayoutUploadRefusesADamagedOrUnreadableFile) {
  const std::string good = (files / "good.bin").string();
  ASSERT_EQ(Cli({"layout", "build", "--layout", "UK", "--remap", "46=58", "-o", good}).status,
            cli::kExitOk);
  std::vector<std::uint8_t> badMagic = TempFolder::Read(files / "good.bin");
  // The magic number is stored with its lowest byte first, so clearing byte 0 turns 0xABCD1234
  // into the 0xABCD1200 of the message.
  badMagic[0] = 0;
  std::vector<std::uint8_t> overfull = TempFolder::Read(files / "good.bin");
  // This byte is the code count of the remapped key. 63 is over the limit of 32, while the magic
  // number and the size stay right, so only the check of the keys can catch it.
  overfull[1185] = 0x3F;  // 63 codes for the one remapped key
  // A regular file in the place of a folder: a path below it cannot be opened, and the system's
  // reason is "Not a directory".
  files.Write("not-a-folder", {1});

  struct Case {
    std::string path;
    std::vector<std::uint8_t> bytes;  // empty: not written
    std::string error;
  } cases[] = {
      {"noise.bin", PatternImage(4096, 5), " is damaged: the magic number is 0x"},
      {"magic.bin", badMagic, " is damaged: the magic number is 0xABCD1200, not 0xABCD1234."},
      {"overfull.bin", overfull, " is damaged: 1 key(s) have more than 32 codes"},
      {"not-a-folder/x.bin", {}, ": Not a directory. Nothing was sent."},
  };
  for (const Case& c : cases) {
    // Empty bytes stand for a file that is not to be written, so only its path is handed over. The
    // other cases are written first.
    const std::string path =
        c.bytes.empty() ? (files / c.path).string() : files.Write(c.path, c.bytes).string();
    const CliRun run = Cli({"layout", "upload", path});
    EXPECT_EQ(run.status, cli::kExitFailure) << c.path;
    // Only the start of the noise file's message is compared, as its magic number is whatever the
    // pattern yields.
    EXPECT_THAT(run.err, ::testing::HasSubstr(path + c.error)) << c.path;
    EXPECT_THAT(run.err, ::testing::EndsWith("Nothing was sent.\n")) << c.path;
  }
  const CliRun device = Cli({"layout", "upload", "/dev/zero"});
  EXPECT_EQ(device.status, cli::kExitFailure);
  EXPECT_EQ(device.err,
            "quellmarkctl: cannot read /dev/zero: is not a regular file. Nothing was sent.\n");
  EXPECT_TRUE(keyboard.ReceivedReports().empty());
  // A refused file is not kept as layout_config.bin either. Only a layout that passed the checks
  // gets that far, whether or not a keyboard is there to take it.
  EXPECT_TRUE(copies.Names().empty());
}

// Nothing, one byte too few and one too many: the size must be exactly 4096. The message gives the
// size found, since a file of another length is probably not a layout at all.
TEST_F(UpdateCliTest, LayoutUploadRefusesAFileOfAnotherSize) {
  for (const std::size_t size : {std::size_t{0}, std::size_t{4095}, std::size_t{4097}}) {
    const std::string file = files.Write("odd.bin", PatternImage(size)).string();
    const CliRun run = Cli({"layout", "upload", file});
    EXPECT_EQ(run.status, cli::kExitFailure);
    EXPECT_EQ(run.err, "quellmarkctl: " + file + " is " + std::to_string(size) +
                           " bytes; a layout configuration is 4096 bytes. Nothing was sent.\n");
  }
  EXPECT_TRUE(keyboard.ReceivedReports().empty());
  EXPECT_TRUE(copies.Names().empty());
}

// The same options go to layout build and to layout upload. Comparing the image received with the
// file built shows that a layout can be sent without a file in between and comes out the same.
TEST_F(UpdateCliTest, LayoutUploadBuildsAsLayoutBuildDoes) {
  const std::vector<std::string> options{"--layout",         "Germany_V1",
                                         "--reload",         "--remap=97=84,marker",
                                         "--bluetooth-name", "Quellmark"};
  std::vector<std::string> build{"layout", "build", "-o", (files / "built.bin").string()};
  build.insert(build.end(), options.begin(), options.end());
  ASSERT_EQ(Cli(build).status, cli::kExitOk);
  std::vector<std::string> upload{"layout", "upload", "--quiet"};
  upload.insert(upload.end(), options.begin(), options.end());
  const CliRun run = Cli(upload);
  ASSERT_EQ(run.status, cli::kExitOk) << run.err;
  EXPECT_EQ(run.out, "");
  const auto images = keyboard.ReceivedImages();
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].bytes, TempFolder::Read(files / "built.bin"));
}

TEST_F(UpdateCliTest, LayoutUploadSendsTheUsbNameFirstAndRefusesOneItCannotHold) {
  const std::string file = (files / "layout.bin").string();
  ASSERT_EQ(Cli({"layout", "build", "--layout", "USA", "-o", file}).status, cli::kExitOk);
  // The first name is one code unit over the limit of 16. The second is a single unit long, so it
  // passes the length check and fails only on the code page.
  struct Refused {
    const char* name;
    const char* reason;
  } refusals[] = {
      {"Seventeen chars!!", "at most 16 characters (UTF-16 code units), got 17"},
      // Outside the Western code page: it would reach the keyboard as "?".
      {"\xe6\x97\xa5", "it has characters this locale's code page lacks"},
  };
  // A Western locale, whatever the one the tests run in.
  const bool localeWasSet = qEnvironmentVariableIsSet("LC_ALL");
  // Together with the flag above this keeps apart a variable that was unset and one that was set
  // but empty; the value alone may not show the difference.
  const QByteArray savedLocale = qgetenv("LC_ALL");
  qputenv("LC_ALL", "en_GB.UTF-8");
  for (const Refused& refused : refusals) {
    // The name is refused alike whether the layout comes from a file or is built from options.
    for (const std::vector<std::string>& source :
         {std::vector<std::string>{file}, std::vector<std::string>{"--layout", "USA"}}) {
      std::vector<std::string> args{"layout", "upload", "--usb-name", refused.name};
      args.insert(args.end(), source.begin(), source.end());
      const CliRun run = Cli(args);
      EXPECT_EQ(run.status, cli::kExitUsage) << refused.name;
      EXPECT_THAT(run.err, HasSubstr(std::string("--usb-name \"") + refused.name +
                                     "\": " + refused.reason + ". Nothing was sent.\n"));
    }
  }
  // The environment belongs to the whole test program, so the locale is put back as it was, or
  // removed, before other tests run.
  if (localeWasSet) {
    qputenv("LC_ALL", savedLocale);
  } else {
    qunsetenv("LC_ALL");
  }
  EXPECT_TRUE(keyboard.ReceivedReports().empty());
  // The name is checked before the layout is kept, so a refused name leaves no layout_config.bin,
  // unlike an upload that only lacks a keyboard.
  EXPECT_TRUE(copies.Names().empty());

  const CliRun run = Cli({"layout", "upload", file, "--quiet", "--usb-name", "Quellmark 2"});
  ASSERT_EQ(run.status, cli::kExitOk) << run.err;
  // A device name has a fixed size and starts out all zero, so the eleven characters copied in are
  // followed by zeros. The comparison below covers those as well.
  DeviceName name{};
  const std::string text = "Quellmark 2";
  std::copy(text.begin(), text.end(), name.begin());
  EXPECT_EQ(keyboard.ReceivedNames(), std::vector<DeviceName>{name});
  // The name exchange comes before the layout's header.
  const std::vector<std::uint8_t> commands = keyboard.ReceivedCommands();
  // 0x15 is the command that carries the name.
  const auto nameAt = std::find(commands.begin(), commands.end(), 0x15);
  ASSERT_NE(nameAt, commands.end());
  // The positions of the first name command and the first layout header are compared. Were the
  // header missing, its position would be the end of the list and this would still hold; the count
  // of images below rules that out.
  EXPECT_LT(nameAt - commands.begin(),
            std::find(commands.begin(), commands.end(), 0x14) - commands.begin());
  EXPECT_EQ(keyboard.ReceivedImages().size(), 1u);
}

// Neither source and both sources are usage errors. x.bin is not created here: the contradiction
// in the arguments is reported without the file being needed.
TEST_F(UpdateCliTest, LayoutUploadNeedsAFileOrALayoutButNotBoth) {
  EXPECT_EQ(Cli({"layout", "upload"}).status, cli::kExitUsage);
  EXPECT_EQ(Cli({"layout", "upload", "x.bin", "--layout", "USA"}).status, cli::kExitUsage);
  EXPECT_TRUE(keyboard.ReceivedReports().empty());
}

// Both commands that send an image share the bar. It starts with a carriage return so that each
// drawing covers the last.
TEST_F(UpdateCliTest, OnATerminalTheProgressIsABarRedrawnInPlace) {
  const std::string firmware = files.Write("segment1_x.bin", PatternImage(2000)).string();
  const std::string layout = (files / "layout.bin").string();
  ASSERT_EQ(Cli({"layout", "build", "--layout", "USA", "-o", layout}).status, cli::kExitOk);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"firmware", "flash", "--yes", firmware},
        std::vector<std::string>{"layout", "upload", layout}}) {
    const CliRun run = Cli(args, true);
    ASSERT_EQ(run.status, cli::kExitOk) << args[0] << ": " << run.err;
    EXPECT_THAT(run.out, HasSubstr("\r[##############################] 100.00%")) << args[0];
    // The escape sequence clears the rest of the line, where a longer earlier bar could leave
    // characters behind. The newline then keeps the result from overwriting the finished bar.
    EXPECT_THAT(run.out, HasSubstr("left\x1b[K\ncompleted:")) << args[0];
  }
}

TEST(TransferProgressPrinterTest, BarLineShowsRateAndTimeLeft) {
  using Printer = cli::TransferProgressPrinter;
  // No time has passed, so there is no rate to divide by; dashes stand for the rate and the time
  // left.
  EXPECT_EQ(Printer::BarLine(0, 4096, std::chrono::seconds(0)),
            "[..............................]   0.00%  --  -- left");
  // The bar has 30 cells and rounds down: 25% is 7.5, shown as 7. 1024 bytes in 2 s are 512 bytes
  // a second, or 0.5 KiB/s, and the 3072 bytes still to go take 6 s at that rate.
  EXPECT_EQ(Printer::BarLine(1024, 4096, std::chrono::seconds(2)),
            "[#######.......................]  25.00%  0.5 KiB/s  0:06 left");
  // 75% of 30 is 22.5, shown as 22. The last MiB at 3 MiB/s takes a third of a second, which shows
  // as 0:00, and the unit moves up to MiB.
  EXPECT_EQ(Printer::BarLine(3 << 20, 4 << 20, std::chrono::seconds(1)),
            "[######################........]  75.00%  3.0 MiB/s  0:00 left");
}

// With an interval of an hour none of the updates in the middle is due, so only the first and the
// last of the 256 may draw. The last must, or the bar would stop short of 100%.
TEST(TransferProgressPrinterTest, RedrawsAtMostOncePerIntervalAndAlwaysTheEnd) {
  std::ostringstream out;
  cli::TransferProgressPrinter printer(out, cli::TransferProgressPrinter::Style::kBar,
                                       std::chrono::hours(1));
  for (std::uint64_t sent = 16; sent <= 4096; sent += 16)
    printer.Update(sent, 4096);
  const std::string drawn = out.str();
  // Each drawing begins with one carriage return, so counting them counts the drawings.
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), '\r'), 2);
}

TEST(TransferProgressPrinterTest, ElsewhereOneLinePerTenth) {
  std::ostringstream out;
  cli::TransferProgressPrinter printer(out, cli::TransferProgressPrinter::Style::kLines);
  // The image is 20 bytes, a full report of 16 and a rest of 4. The first update jumps to 80%, and
  // the tenths it passed over get no lines of their own.
  for (std::uint64_t sent = 16; sent <= 20; sent += 4)
    printer.Update(sent, 20);
  EXPECT_EQ(out.str(), "80% (16 of 20 bytes)\n100% (20 of 20 bytes)\n");
}

TEST(InterruptStopTest, ASignalRequestsTheStopAndTheHandlerGoesAfterwards) {
  // The handler in place before the test, kept to compare with afterwards. The null argument below
  // makes the call a query that changes nothing.
  struct sigaction before {};
  ASSERT_EQ(::sigaction(SIGINT, nullptr, &before), 0);
  {
    cli::InterruptStop interrupt;
    std::mutex mutex;
    std::condition_variable stopped;
    bool requested = false;
    // The callback may run on another thread than this one, so the flag is guarded by the mutex
    // and announced through the condition variable.
    std::stop_callback onStop(interrupt.token(), [&] {
      std::lock_guard lock(mutex);
      requested = true;
      stopped.notify_all();
    });
    // Raised before the lock is taken: the callback needs the same mutex, and holding it here
    // could keep it waiting.
    ASSERT_EQ(std::raise(SIGINT), 0);
    std::unique_lock lock(mutex);
    // The predicate covers a callback that ran before the wait began. The ten seconds are only a
    // limit so that a lost signal fails the test instead of hanging it.
    EXPECT_TRUE(stopped.wait_for(lock, std::chrono::seconds(10), [&] { return requested; }));
    EXPECT_TRUE(interrupt.Interrupted());
  }
  // The block above has ended and its InterruptStop with it, so the old handler must be back;
  // otherwise Ctrl-C would stay caught after the command.
  struct sigaction after {};
  ASSERT_EQ(::sigaction(SIGINT, nullptr, &after), 0);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
  // With none alive, a notification goes nowhere.
  cli::InterruptStop::Notify();
  // A new one starts unrequested: neither the signal handled above nor the notification sent while
  // none was alive is carried over to it.
  cli::InterruptStop fresh;
  EXPECT_FALSE(fresh.token().stop_requested());
}

}  // namespace
}  // namespace quellmark::testing
