// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <QString>
#include <chrono>
#include <memory>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "CliRunner.h"
#include "cli/Cli.h"
#include "cli/CliContext.h"
#include "cli/EditorWords.h"
#include "cli/InterruptStop.h"
#include "layout/AppSettings.h"
#include "layout/LastLayoutConfig.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LayoutEditor.h"
#include "session/ProgramFolders.h"
#include "support/TempFolder.h"
#include "support/TestKeyboard.h"
#include "virtual/VirtualTransport.h"

namespace quellmark::testing {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

// Writes straight to a file descriptor, so that every word reaches the terminal in the order
// it was written, whichever of the two streams wrote it.
class FdWriter : public std::streambuf {
 public:
  explicit FdWriter(int fd) : fd_(fd) {}

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
  }
  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    std::streamsize done = 0;
    while (done < count) {
      const ssize_t wrote = ::write(fd_, bytes + done, static_cast<std::size_t>(count - done));
      if (wrote <= 0) return done;
      done += wrote;
    }
    return done;
  }

 private:
  int fd_;
};

// "layout edit" run on a pseudo-terminal: the command reads and writes the terminal's side on a
// thread of its own, and the test types on the other side, reading up to each prompt.
class LayoutEditCliTest : public ::testing::Test {
 protected:
  static constexpr auto kFailureGuard = std::chrono::seconds(20);

  void SetUp() override {
    ASSERT_EQ(::openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
    termios settings{};
    ASSERT_EQ(::tcgetattr(slave_, &settings), 0);
    // Lines as typed, without their echo and without the terminal's "\r\n".
    settings.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    ASSERT_EQ(::tcsetattr(slave_, TCSANOW, &settings), 0);
    writer_ = std::make_unique<FdWriter>(slave_);
    terminal_.rdbuf(writer_.get());
  }

  void TearDown() override {
    // A session still reading ends when its terminal hangs up.
    if (master_ >= 0) ::close(master_);
    if (session_.joinable()) session_.join();
    ::close(slave_);
  }

  // Starts the session; returns what it printed up to its first prompt.
  std::string Start() {
    session_ = std::thread([this] {
      cli::CliContext context{
          terminal_, terminal_, &transport_,
          LinkTimings{std::chrono::milliseconds(100), std::chrono::milliseconds(100)}};
      const QString folder = QString::fromStdString(data_.path().string());
      context.folders = ProgramFolders{folder, folder};
      context.inFd = slave_;
      cli::Cli tool(context);
      status_ = tool.Run({"layout", "edit"});
    });
    return ReadUntilPrompt();
  }

  // Types |line| and returns the answer, up to the next prompt.
  std::string Type(const std::string& line) {
    const std::string typed = line + "\n";
    EXPECT_EQ(::write(master_, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    return ReadUntilPrompt();
  }

  // Types |line| (or Ctrl-D for none) and waits for the session to end: what it printed last,
  // and its exit status.
  std::string TypeLast(const std::string& line) {
    const std::string typed = line.empty() ? std::string("\x04") : line + "\n";
    EXPECT_EQ(::write(master_, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    session_.join();
    std::string said;
    Drain(said, std::chrono::milliseconds(0));
    return said;
  }

  // Ends the session with |signal| as it waits at the prompt: what it printed last.
  std::string EndBy(int signal) {
    cli::InterruptStop::Notify(signal);
    session_.join();
    std::string said;
    Drain(said, std::chrono::milliseconds(0));
    return said;
  }

  std::string ReadUntilPrompt() {
    std::string said;
    const auto deadline = std::chrono::steady_clock::now() + kFailureGuard;
    while (!said.ends_with(")> ")) {
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "no prompt; the session said: " << said;
        break;
      }
      Drain(said, std::chrono::milliseconds(200));
    }
    return said;
  }

  // Appends what the terminal has within |wait|.
  void Drain(std::string& said, std::chrono::milliseconds wait) const {
    pollfd ready{master_, POLLIN, 0};
    while (::poll(&ready, 1, static_cast<int>(wait.count())) == 1 && (ready.revents & POLLIN)) {
      char buffer[1024];
      const ssize_t got = ::read(master_, buffer, sizeof buffer);
      if (got <= 0) return;
      said.append(buffer, static_cast<std::size_t>(got));
      wait = std::chrono::milliseconds(0);
    }
  }

  int master_ = -1;
  int slave_ = -1;
  std::unique_ptr<FdWriter> writer_;
  std::ostream terminal_{nullptr};
  TempFolder data_;
  TestKeyboard keyboard_;
  VirtualTransport transport_{keyboard_};
  std::thread session_;
  int status_ = -1;
};

constexpr int kUsa = 12;
// The tests type the numbers printed beside the keys; the editor they compare with takes slots.
constexpr KeySlot kA = 42;
constexpr KeySlot kS = 43;
constexpr KeySlot kD = 44;
constexpr KeySlot kLeftShift = 54;
constexpr KeySlot kC = 58;
constexpr KeySlot kB = 60;

TEST_F(LayoutEditCliTest, EditsAsTheDialogDoesAndWritesWhatTheLayoutEditorMakes) {
  EXPECT_THAT(Start(), EndsWith("(layout UK_Quellmark). 'help' lists the commands.\n"
                                "UK_Quellmark, key 1 (Esc)> "));
  EXPECT_EQ(Type("layout USA"), "Layout USA; no key has codes now.\nUSA, key 1 (Esc)> ");
  EXPECT_EQ(Type("key a"), "Key 46 (A): no codes\nUSA, key 46 (A)> ");
  EXPECT_EQ(Type("add A Shift"),
            "\"Shift\" is on keys 58 (Shift) and 70 (Shift); give the key's number; 'legends' "
            "lists the keys. Nothing was added.\nUSA, key 46 (A)> ");
  EXPECT_EQ(Type("add 58 A"),
            "Key 46 (A): [Shift],[A],\n"
            "Held: 58 (Shift); adding a held key again releases them.\nUSA, key 46 (A)> ");
  // The held modifier added again: the marker, and nothing is held any more.
  EXPECT_EQ(Type("add 58"), "Key 46 (A): [Shift],[A],[△],\nUSA, key 46 (A)> ");
  EXPECT_EQ(Type("back"), "Key 46 (A): [Shift],[A],\nUSA, key 46 (A)> ");
  EXPECT_EQ(Type("add B"), "Key 46 (A): [Shift],[A],[B],\nUSA, key 46 (A)> ");
  EXPECT_EQ(Type("key S"), "Key 47 (S): no codes\nUSA, key 47 (S)> ");
  EXPECT_EQ(Type("add c"), "Key 47 (S): [C],\nUSA, key 47 (S)> ");
  EXPECT_EQ(Type("clear"),
            "Cleared key 47 (S) only; the other keys keep their codes.\nUSA, key 47 (S)> ");
  EXPECT_EQ(Type("back"), "Key 47 (S) has no codes.\nUSA, key 47 (S)> ");
  EXPECT_EQ(Type("add 76"),
            "Key 76 (Fn) is a vendor-function key, whose code cannot be assigned. Nothing was "
            "added.\nUSA, key 47 (S)> ");
  EXPECT_EQ(Type("key marker"),
            "Key marker (△) cannot be remapped: the vendor-function keys (14-16, 76, 79-82) and "
            "the marker keep their codes.\nUSA, key 47 (S)> ");
  EXPECT_EQ(Type("key D"), "Key 48 (D): no codes\nUSA, key 48 (D)> ");
  std::string add33 = "add";
  std::string codes32;
  for (int i = 0; i < 33; ++i)
    add33 += " D";
  for (int i = 0; i < 32; ++i)
    codes32 += "[D],";
  EXPECT_EQ(Type(add33),
            "Input arrived the maximum length!\nKey 48 (D) keeps its 32 codes, the "
            "most a key holds: 32 of the 33 keys named were added, the rest not.\n"
            "Key 48 (D): " +
                codes32 + "\nUSA, key 48 (D)> ");
  const std::filesystem::path written = data_ / "layout_config.bin";
  EXPECT_EQ(Type("write"), "Wrote " + written.string() + ".\nUSA, key 48 (D)> ");
  // Written, so nothing is lost by leaving.
  EXPECT_EQ(TypeLast("quit"), "");
  EXPECT_EQ(status_, cli::kExitOk);

  LayoutEditor editor;
  editor.Open(LayoutCatalogue::DefaultLayout());
  editor.ChangeLayout(kUsa);
  editor.SetEditingView(true);
  editor.ClickCustom(kA);
  for (KeySlot clicked : {kLeftShift, kA, kLeftShift})
    editor.ClickModel(clicked);
  editor.Back();
  editor.ClickModel(kB);
  editor.ClickCustom(kS);
  editor.ClickModel(kC);
  editor.Clear();
  editor.ClickCustom(kD);
  for (int i = 0; i < 33; ++i)
    editor.ClickModel(kD);
  ASSERT_TRUE(editor.Pack());
  const std::vector<std::uint8_t> expected(editor.Image().begin(), editor.Image().end());
  EXPECT_EQ(TempFolder::Read(written), expected);
  EXPECT_EQ(ReadAppSettings(QString::fromStdString(data_.path().string())).settings.comboSel, kUsa);
}

TEST_F(LayoutEditCliTest, EndOfInputSaysThatTheEditsWereNotWrittenAndWritesNothing) {
  Start();
  Type("key A");
  EXPECT_EQ(Type("reload"),
            "Every key has its own code now.\nKey 46 (A): [A],\nUK_Quellmark, key 46 (A)> ");
  Type("clear all");
  EXPECT_EQ(Type("clear all"),
            "Cleared all keys: no key has codes now.\nUK_Quellmark, key 1 (Esc)> ");
  Type("key A");
  Type("add B");
  EXPECT_EQ(Type("quit"),
            "The edits are not saved: 'write' saves them, 'upload' saves and sends them; 'quit' "
            "again leaves without them.\nUK_Quellmark, key 46 (A)> ");
  EXPECT_EQ(TypeLast(""), "\nEnd of input: the edits were not written; nothing was saved.\n");
  EXPECT_EQ(status_, cli::kExitOk);
  EXPECT_TRUE(data_.Names().empty());
}

// A layout change and "clear all" drop the codes of every key; with edits not saved they ask
// first, and run when typed again right after. "clear" touches the chosen key only.
TEST_F(LayoutEditCliTest, DroppingUnsavedCodesAsksFirst) {
  Start();
  Type("key Caps");
  Type("add Space");
  EXPECT_EQ(Type("layout USA"),
            "The edits are not saved; changing to USA drops the codes of every key. Type "
            "'layout USA' again to change anyway, or 'write' to save them first.\n"
            "UK_Quellmark, key 45 (Caps)> ");
  // Anything in between withdraws the question.
  EXPECT_EQ(Type("show"), "Key 45 (Caps): [],\nUK_Quellmark, key 45 (Caps)> ");
  EXPECT_THAT(Type("layout 12"), HasSubstr("The edits are not saved; changing to USA"));
  EXPECT_EQ(Type("layout 12"), "Layout USA; no key has codes now.\nUSA, key 1 (Esc)> ");

  Type("key 45");
  Type("add 1");
  Type("key 46");
  Type("add 2");
  EXPECT_EQ(Type("clear all"),
            "The edits are not saved; 'clear all' drops the codes of every key, not only of key "
            "46 (A) ('clear' clears that one). Type 'clear all' again to clear every key.\n"
            "USA, key 46 (A)> ");
  EXPECT_EQ(Type("clear"),
            "Cleared key 46 (A) only; the other keys keep their codes.\nUSA, key 46 (A)> ");
  EXPECT_EQ(Type("keys"), "45 (Caps): [Esc],\nUSA, key 46 (A)> ");
  // Once written, nothing unsaved is lost: no question.
  Type("write");
  EXPECT_EQ(Type("layout UK"), "Layout UK; no key has codes now.\nUK, key 1 (Esc)> ");
  TypeLast("");
}

TEST_F(LayoutEditCliTest, KeysAreListedByTheNumbersBesideThemWithTheirNames) {
  Start();
  // The help at the prompt fits a terminal and tells the dialog's Clear from its Clear all.
  const std::string help = Type("help");
  std::istringstream helpLines(help);
  for (std::string line; std::getline(helpLines, line);)
    EXPECT_LE(line.size(), 80u) << line;
  EXPECT_THAT(help, HasSubstr("\n  clear               \"Clear\": remove every code of the chosen "
                              "key only\n  clear all           \"Clear all\": remove every code "
                              "of every key"));
  EXPECT_THAT(help, HasSubstr("KEY is the number printed beside a key in the layout dialog"));
  Type("layout USA");
  const std::string listed = Type("legends");
  for (const char* line : {"\n45\tCaps\n", "\n46\tA\n", "\n74\t(Space)\n", "\n102\t↑ (Up)\n",
                           "\n76\tFn\t(cannot be remapped or added)\n", "\n111\t.\n",
                           "\nmarker\t△\t(cannot be remapped or added)\n"}) {
    EXPECT_THAT(listed, HasSubstr(line));
  }
  EXPECT_EQ(listed.find("1\tEsc\n"), 0u);
  EXPECT_EQ(Type("key space"), "Key 74 (Space): no codes\nUSA, key 74 (Space)> ");
  EXPECT_EQ(Type("add up Left 111 marker"),
            "Key marker (△) is added by adding a held modifier again. Nothing was added.\n"
            "USA, key 74 (Space)> ");
  EXPECT_EQ(Type("add up Left 111"), "Key 74 (Space): [↑],[←],[.],\nUSA, key 74 (Space)> ");
  EXPECT_EQ(Type("key 0"),
            "no key is numbered 0; the numbers beside the keys run 1-111; 'legends' lists the "
            "keys.\nUSA, key 74 (Space)> ");
  TypeLast("");
}

TEST_F(LayoutEditCliTest, CtrlCAtThePromptDropsTheLineAndSigtermEndsTheSession) {
  Start();
  Type("key A");
  Type("add B");
  // The terminal itself drops what was typed; the session only starts a new prompt.
  cli::InterruptStop::Notify(SIGINT);
  EXPECT_EQ(ReadUntilPrompt(), "\n(Ctrl-D or 'quit' leaves.)\nUK_Quellmark, key 46 (A)> ");
  EXPECT_EQ(Type("show"), "Key 46 (A): [B],\nUK_Quellmark, key 46 (A)> ");
  EXPECT_EQ(EndBy(SIGTERM), "\nTerminated: the edits were not written.\n");
  EXPECT_EQ(status_, cli::kExitTerminated);
  EXPECT_TRUE(data_.Names().empty());
}

// SIGTERM during an upload ends the program, not only the transfer, with the transfer's status,
// and the last line says what the upload had written by then.
TEST_F(LayoutEditCliTest, SigtermDuringAnUploadEndsTheSessionAndSaysWhatWasWritten) {
  keyboard_.SilenceBlockChecks(true);
  Start();
  Type("key A");
  Type("add B");
  const std::string typed = "upload\n";
  ASSERT_EQ(::write(master_, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
  // The header and a data report: the transfer, and its stop on SIGTERM, are under way.
  ASSERT_TRUE(keyboard_.WaitForReports(2, kFailureGuard));
  cli::InterruptStop::Notify(SIGTERM);
  std::string said;
  const auto deadline = std::chrono::steady_clock::now() + kFailureGuard;
  while (!said.ends_with(".\n") && !said.ends_with(")> ") &&
         std::chrono::steady_clock::now() < deadline) {
    Drain(said, std::chrono::milliseconds(200));
  }
  EXPECT_THAT(said, HasSubstr("quellmarkctl: terminated: "));
  EXPECT_THAT(said, EndsWith("\nTerminated: app.ini and layout_config.bin were written.\n"));
  EXPECT_THAT(said, Not(HasSubstr("not written")));
  if (master_ >= 0) ::close(master_);  // a session still at its prompt ends too
  master_ = -1;
  session_.join();
  EXPECT_EQ(status_, cli::kExitTerminated);
  EXPECT_EQ(data_.Names(), (std::vector<std::string>{"app.ini", "layout_config.bin"}));
}

// An upload that the keyboard refused has still written both files: the edits are not lost.
TEST_F(LayoutEditCliTest, AfterAFailedUploadTheWrittenEditsAreNotCalledUnwritten) {
  keyboard_.RejectBlock(0);
  Start();
  Type("key A");
  Type("add B");
  EXPECT_THAT(Type("upload"), HasSubstr("the keyboard rejected block "));
  EXPECT_EQ(EndBy(SIGTERM), "\nTerminated.\n");
  EXPECT_EQ(data_.Names(), (std::vector<std::string>{"app.ini", "layout_config.bin"}));
}

TEST_F(LayoutEditCliTest, StartsFromTheLastConfigurationAndUploadsItWithTheUsbName) {
  const std::filesystem::path file = data_ / "layout_config.bin";
  ASSERT_EQ(
      RunCli({"layout", "build", "--layout", "USA", "--remap", "46=58,64", "-o", file.string()})
          .status,
      cli::kExitOk);
  const QString folder = QString::fromStdString(data_.path().string());
  // A name longer than the keyboard holds, as an app.ini edited by hand may have it.
  const std::string ini = "[config]\nUSBName=a name too long here\ncomboSel=12\n";
  data_.Write("app.ini", std::vector<std::uint8_t>(ini.begin(), ini.end()));
  const std::vector<std::uint8_t> built = TempFolder::Read(file);

  Start();
  EXPECT_EQ(Type("keys"), "46 (A): [Shift],[B],\nUSA, key 1 (Esc)> ");
  EXPECT_EQ(Type("upload"),
            "The USB name \"a name too long here\" cannot be sent: at most 16 characters (UTF-16 "
            "code units), got 20. Nothing was sent; 'usb-name' changes it.\nUSA, key 1 (Esc)> ");
  EXPECT_TRUE(keyboard_.ReceivedReports().empty());
  EXPECT_EQ(Type("usb-name \"a name too long here\""),
            "The USB name \"a name too long here\" cannot be sent: at most 16 characters (UTF-16 "
            "code units), got 20.\nUSA, key 1 (Esc)> ");
  EXPECT_EQ(Type("usb-name Quellmark"), "USB name: \"Quellmark\"\nUSA, key 1 (Esc)> ");
  const std::string uploaded = Type("upload");
  EXPECT_THAT(uploaded, HasSubstr("completed: the keyboard accepted all 4096 bytes\n"));
  EXPECT_EQ(TypeLast("quit"), "");

  const auto images = keyboard_.ReceivedImages();
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].bytes, built);
  DeviceName name{};
  const std::string text = "Quellmark";
  std::copy(text.begin(), text.end(), name.begin());
  EXPECT_EQ(keyboard_.ReceivedNames(), std::vector<DeviceName>{name});
  EXPECT_EQ(ReadAppSettings(folder).settings.usbName, QStringLiteral("Quellmark"));
}

TEST_F(LayoutEditCliTest, ADamagedLastConfigurationIsNotLoadedAndSaysWhyInTheDialogsWords) {
  const std::filesystem::path file = data_ / "layout_config.bin";
  ASSERT_EQ(RunCli({"layout", "build", "--layout", "USA", "-o", file.string()}).status,
            cli::kExitOk);
  std::vector<std::uint8_t> damaged = TempFolder::Read(file);
  damaged[0] = 0;
  data_.Write("layout_config.bin", damaged);
  const std::string why = "The last configuration " + file.string() +
                          " is damaged: the magic number is 0xABCD1200, not 0xABCD1234.";
  EXPECT_THAT(Start(),
              HasSubstr(why + " It was not loaded: UK_Quellmark is shown with no key remapped.\n"));
  EXPECT_EQ(Type("last"), why + " The keys were left as they were.\nUK_Quellmark, key 1 (Esc)> ");
  TypeLast("");
  EXPECT_EQ(TempFolder::Read(file), damaged);
}

// As the dialog's "Use last config": without the file, the stored layout again with the keys
// that the configuration in memory remaps.
TEST_F(LayoutEditCliTest, LastWithoutAFileGoesBackToTheStoredLayoutAndTheKeysInMemory) {
  const std::filesystem::path file = data_ / "layout_config.bin";
  ASSERT_EQ(
      RunCli({"layout", "build", "--layout", "USA", "--remap", "46=58,64", "-o", file.string()})
          .status,
      cli::kExitOk);
  const std::string ini = "[config]\ncomboSel=12\n";
  data_.Write("app.ini", std::vector<std::uint8_t>(ini.begin(), ini.end()));
  Start();
  std::filesystem::remove(file);
  EXPECT_THAT(Type("layout UK"), HasSubstr("no key has codes now."));
  EXPECT_THAT(Type("last"), HasSubstr("There is no last configuration in " + data_.path().string() +
                                      ": back to the stored layout USA "));
  EXPECT_EQ(Type("keys"), "46 (A): [Shift],[B],\nUSA, key 1 (Esc)> ");
  TypeLast("");
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(LayoutEditInputTest, WithoutATerminalItRefusesAsAUsageError) {
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  for (const int in : {-1, pipeEnds[0]}) {
    const CliRun run = RunCli({"layout", "edit"}, nullptr, {},
                              [in](cli::CliContext& context) { context.inFd = in; });
    EXPECT_EQ(run.status, cli::kExitUsage);
    EXPECT_EQ(run.err,
              "quellmarkctl: layout edit: standard input is not a terminal; it reads commands "
              "typed at a prompt. Scripts use 'layout build' and 'layout upload'.\n");
    EXPECT_EQ(run.out, "");
  }
  ::close(pipeEnds[0]);
  ::close(pipeEnds[1]);
}

TEST(LayoutEditWordsTest, KeysAreNamedByTheirPrintedNumbersNamesOrLegends) {
  const int usa = kUsa;
  const int germanyV1 = LayoutCatalogue::FindLayout(u"Germany_V1").value_or(-1);
  struct Case {
    int layout;
    const char* word;
    int slot;  // -1: refused
    const char* problem;
  } cases[] = {
      {usa, "A", kA, ""},
      {usa, "a", kA, ""},
      {usa, "46", kA, ""},  // the number printed beside A
      {usa, " 46 ", kA, ""},
      {usa, "64", kB, ""},
      {usa, "1", 0, ""},      // Esc, not the "1" of the keypad or of "!\n1"
      {usa, "45", 41, ""},    // Caps Lock
      {usa, "111", 110, ""},  // the keypad's ".", the last printed number
      {usa, "!1", 14, ""},    // as the codes text writes "!\n1"
      {usa, "&7", 20, ""},    // the legend's "&&" reads "&"
      {usa, "Caps", 41, ""},
      {usa, "sys rq", 82, ""},  // one line of "Prt Sc\nSys Rq"
      {usa, "Space", 70, ""},
      {usa, "SPACE", 70, ""},
      {usa, "menu", 73, ""},
      {usa, "102nd", 55, ""},
      {usa, "Up", 101, ""},    // the arrow, not the second line of "Page\nUp"
      {usa, "down", 107, ""},  // likewise "Page\nDown"
      {usa, "Page Up", 100, ""},
      {usa, "left", 106, ""},
      {usa, "Right", 108, ""},
      {usa, "Marker", kMarkerSlot, ""},
      {germanyV1, "Ende", 96, ""},
      {usa, "Ctrl", -1, "\"Ctrl\" is on keys 71 (Ctrl) and 78 (Ctrl); give the key's number"},
      {usa, "Fn", 72, ""},  // named, to be refused with the reason
      {usa, "Pilcrow", -1, "no key of USA shows \"Pilcrow\""},
      {usa, "112", -1, "no key is numbered 112; the numbers beside the keys run 1-111"},
      {usa, "0", -1, "no key is numbered 0; the numbers beside the keys run 1-111"},
      {usa, "-4", -1, "no key of USA shows \"-4\""},
      {usa, "", -1, "an empty word names no key"},  // not the blank keys' empty legends
      {usa, " ", -1, "an empty word names no key"},
  };
  for (const Case& c : cases) {
    const cli::KeyLookup found = cli::FindKeyByWord(c.layout, c.word);
    EXPECT_EQ(found.slot.value_or(-1), c.slot) << c.word;
    EXPECT_EQ(found.problem, c.problem) << c.word;
  }
}

TEST(LayoutEditWordsTest, QuotesHoldBlanks) {
  using Words = std::vector<std::string>;
  EXPECT_EQ(cli::SplitEditorWords("  add \"Prt Sc\"  A\t"), (Words{"add", "Prt Sc", "A"}));
  EXPECT_EQ(cli::SplitEditorWords("usb-name \"\""), (Words{"usb-name", ""}));
  EXPECT_EQ(cli::SplitEditorWords(""), Words{});
  EXPECT_FALSE(cli::SplitEditorWords("add \"Caps"));
}

}  // namespace
}  // namespace quellmark::testing
