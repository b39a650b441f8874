// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "CliRunner.h"
#include "cli/CliContext.h"
#include "layout/LayoutConfigImage.h"
#include "support/LayoutEditorFixture.h"

namespace quellmark {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

using testing::CliRun;

// Drives the layout commands as a user would: RunLayout puts "layout" in front of the words it is
// given, RunCli runs them, and the tests check the exit status, both output texts and the bytes of
// the image. The build tests write an image into a temporary directory and then either inspect its
// bytes or pass the file to "layout show", so writer and reader are checked against each other.
// Tests of damaged input alter or invent such an image with WriteFile before showing it. Two
// numberings meet here: users give the number printed beside a key, while the image keeps its
// records in an order of its own.
CliRun RunLayout(std::vector<std::string> args) {
  args.insert(args.begin(), "layout");
  return testing::RunCli(args);
}

// Splits at newlines and drops them. Text ending in a newline gives no extra empty entry, so
// "a\nb\n" counts as 2 lines, while an empty line in the middle is kept and counted. The line
// counts asserted below depend on this.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// GoogleTest constructs a new fixture object for each test, so each test has its own dir_ and file
// names may repeat between tests without clashing.
class LayoutCliTest : public testing::LayoutEditorTest {
 protected:
  // Forms a path inside the temporary directory and creates nothing, so it also serves for files
  // that are meant to be missing.
  std::string PathOf(const char* name) const {
    return dir_.filePath(QString::fromUtf8(name)).toStdString();
  }
  // Gives an empty array when the file cannot be opened. A caller must check the size before
  // indexing, or a missing file would turn into an access out of range.
  static QByteArray ReadAll(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // Returns void because the ASSERT macros need that. A failed assertion leaves this helper but
  // not the test that called it, which goes on to its next statement.
  void WriteFile(const std::string& path, const QByteArray& bytes) const {
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }

  // Deletes the directory and what is in it when the fixture is destroyed, so the tests do not
  // clean up their files.
  QTemporaryDir dir_;
};

TEST_F(LayoutCliTest, ListsTheLayoutsWithTheirIndex) {
  const CliRun run = RunLayout({"list"});
  EXPECT_EQ(run.status, 0);
  const std::vector<std::string> lines = Lines(run.out);
  // Stops the test here if the count is wrong, since the lines below index up to 12.
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[0], "0\tCzech");
  EXPECT_EQ(lines[10], "10\tUK_Quellmark");
  EXPECT_EQ(lines[12], "12\tUSA");
  const CliRun json = RunLayout({"list", "--json"});
  EXPECT_EQ(json.status, 0);
  const nlohmann::json layouts = nlohmann::json::parse(json.out)["layouts"];
  ASSERT_EQ(layouts.size(), 13u);
  EXPECT_EQ(layouts[10], (nlohmann::json{{"index", 10}, {"name", "UK_Quellmark"}}));
}

// A file that cannot be written is named once, by its own name, not by the temporary one.
TEST_F(LayoutCliTest, AnUnwritableOutputIsNamedOnce) {
  // The temporary directory exists but the folder inside it does not, which produces the "No such
  // file or directory" reason expected below.
  const std::string path = PathOf("missing-folder/out.bin");
  const CliRun run = RunLayout({"build", "--layout", "USA", "-o", path});
  EXPECT_EQ(run.status, cli::kExitFailure);
  EXPECT_EQ(run.err, "quellmarkctl: cannot write " + path + ": No such file or directory\n");
}

// One line per key in the order of the numbers printed beside the keys, the marker last.
TEST_F(LayoutCliTest, LegendsByPrintedNumberWithUsagesEscapesAndNames) {
  struct Case {
    const char* layout;
    std::size_t line;  // from 1
    const char* text;
  };
  // The columns are number, code in hex, legend and, for some keys, a name, separated by tabs. A
  // line break in a legend is printed as \n and a backslash as \\, so one key stays on one line.
  // An empty legend keeps its column, hence the two tabs before "Space".
  const Case cases[] = {
      {"USA", 1, "1\t29\tEsc"},
      {"USA", 45, "45\t39\tCaps"},
      {"USA", 46, "46\t04\tA"},
      {"USA", 44, "44\t31\t|\\n\\\\"},
      {"USA", 24, "24\t24\t&\\n7"},    // the characters on the key, not the button's "&&"
      {"USA", 74, "74\t2C\t\tSpace"},  // a blank key has a name
      {"USA", 77, "77\t65\t\tMenu"},
      {"USA", 59, "59\t64\t\t102nd"},
      {"USA", 102, "102\t52\t↑\tUp"},
      {"USA", 101, "101\t4B\tPage\\nUp"},
      {"France", 17, "17\t35\t\\n²"},
      {"France", 83, "83\t46\tImpr\\nécran\\nSyst"},
      {"Germany_V1", 84, "84\t47\tRollen"},
      {"Germany_V2", 84, "84\t53\tNum\\nLock"},
      {"Hebrew", 26, "26\t26\t)\\n9\u200E"},
      {"UK", 59, "59\t64\t|\\n\\\\\t102nd"},
      {"UK", 111, "111\t63\t."},
      {"UK", 112, "marker\tFF\t△"},
      {"UK", 16, "16\tB1\t"},
  };
  for (const Case& c : cases) {
    const CliRun run = RunLayout({"legends", c.layout});
    ASSERT_EQ(run.status, 0);
    const std::vector<std::string> lines = Lines(run.out);
    // Keys 1 to 111 and the marker make 112 lines. The check comes before the lookup because
    // c.line - 1 reaches index 111.
    ASSERT_EQ(lines.size(), 112u);
    EXPECT_EQ(lines[c.line - 1], c.text) << c.layout;
  }
}

TEST_F(LayoutCliTest, UnknownLayoutListsTheValidNames) {
  // Layout names are case-sensitive: "usa" is refused although USA exists.
  const CliRun run = RunLayout({"legends", "usa"});
  EXPECT_EQ(run.status, cli::kExitUsage);
  EXPECT_THAT(run.err, HasSubstr("unknown layout 'usa'"));
  EXPECT_THAT(run.err, HasSubstr("Czech, Danish"));
  EXPECT_THAT(run.err, HasSubstr("UK, USA"));
  EXPECT_TRUE(run.out.empty());
}

TEST_F(LayoutCliTest, BuildWritesThePackedImage) {
  const std::string path = PathOf("layout_config.bin");
  // A 46, left Shift 58, B 64: the numbers beside the keys; a legend names a key too.
  const CliRun run = RunLayout({"build", "--layout", "USA", "--remap", "46=58,64", "--combination",
                                "a", "--bluetooth-name", "Quellmark", "-o", path});
  ASSERT_EQ(run.status, 0) << run.err;
  const QByteArray bytes = ReadAll(path);
  ASSERT_EQ(bytes.size(), 4096);
  // The magic number 0xABCD1234 is stored lowest byte first. Then come the two record counts, 0x08
  // and 0x68, which are 8 + 104 = 112 records, and the number of remapped keys, here 1.
  EXPECT_EQ(bytes.left(7), QByteArray::fromHex("3412CDAB086801"));
  // Byte 16 holds the length of the Bluetooth name and the name starts at byte 17, with a zero
  // byte after its 9 characters here.
  EXPECT_EQ(bytes[16], 9);
  EXPECT_EQ(bytes.mid(17, 10), QByteArray("Quellmark\0", 10));
  // Records start at byte 64 and take 10 bytes each, so this is the first byte of record 50, which
  // describes key 46. Its high bit marks the key as remapped and the 1 is its panel.
  EXPECT_EQ(static_cast<std::uint8_t>(bytes[64 + 10 * 50]), 0x81);
  // The 112 records end at 64 + 112 * 10 = 1184, where the remapping data begins. The entry is the
  // key's own code 04, then 82 for 2 codes with the combination bit 0x80, then E1 and 05 for keys
  // 58 and 64. The last 00 lies after the entry.
  EXPECT_EQ(bytes.mid(1184, 5), QByteArray::fromHex("0482E10500"));
}

TEST_F(LayoutCliTest, ReloadThenRemapAppendsToTheKeysOwnCode) {
  const std::string path = PathOf("reload.bin");
  ASSERT_EQ(
      RunLayout({"build", "--layout=Germany_V1", "--reload", "--remap=97=84,marker", "-o", path})
          .status,
      0);
  const CliRun shown = RunLayout({"show", path, "--layout", "Germany_V1"});
  EXPECT_EQ(shown.status, 0) << shown.out;
  EXPECT_THAT(shown.out, HasSubstr("Remapped keys:   104\n"));
  // With --reload the key already holds its own code 4D, and the codes for 84 and the marker, 47
  // and FF, follow it. Without --reload, as in the test above, the list holds just the codes asked
  // for.
  EXPECT_THAT(shown.out, HasSubstr("key 97 \"Ende\": 4D 47 FF\t[Ende],[Rollen],[△],\n"));
  EXPECT_THAT(shown.out, Not(HasSubstr("Problems")));
}

TEST_F(LayoutCliTest, BuildRefusesBadInputAndWritesNothing) {
  const std::string path = PathOf("never.bin");
  // The first 6 and the 32 added make 33 codes, one more than a key may have.
  std::string tooMany = "46=6";
  for (int i = 0; i < 32; ++i)
    tooMany += ",6";
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
  };
  // The two statuses differ by kind: words that are wrong in themselves give kExitUsage, while a
  // well-formed request that cannot become an image, such as too many codes or a combination on a
  // key without codes, gives kExitFailure.
  std::vector<Case> cases = {
      {{"--remap", "46=58"}, cli::kExitUsage, "--layout is required"},
      {{"--layout", "USA"}, cli::kExitUsage, "--output is required"},
      {{"--layout", "Klingon"}, cli::kExitUsage, "unknown layout"},
      {{"--layout", "USA", "--remap", "112=4"}, cli::kExitUsage, "no key is numbered 112"},
      {{"--layout", "USA", "--remap", "0=4"}, cli::kExitUsage, "no key is numbered 0"},
      {{"--layout", "USA", "--remap", "46=4x"}, cli::kExitUsage, "no key of USA shows \"4x\""},
      {{"--layout", "USA", "--remap", "46=Shift"}, cli::kExitUsage, "give the key's number"},
      {{"--layout", "USA", "--remap", "46"}, cli::kExitUsage, "expected KEY=SOURCE"},
      {{"--layout", "USA", "--remap", "46=58,"}, cli::kExitUsage, "an empty word names no key"},
      {{"--layout", "USA", "--remap", "76=4"}, cli::kExitUsage, "key 76 (Fn) cannot be remapped"},
      {{"--layout", "USA", "--remap", "marker=4"}, cli::kExitUsage, "cannot be remapped"},
      {{"--layout", "USA", "--remap", "46=79"}, cli::kExitUsage, "vendor-function"},
      {{"--layout", "USA", "--remap", tooMany}, cli::kExitFailure, "more than 32 codes"},
      {{"--layout", "USA", "--combination", "46"}, cli::kExitFailure, "key 46 (A) has no codes"},
      {{"--layout", "USA", "--combination", "14"}, cli::kExitUsage, "cannot be remapped"},
      {{"--layout", "USA", "--bluetooth-name", "Quellmark Keyboard 2"},
       cli::kExitUsage,
       "at most 16"},
      {{"--layout", "USA", "--frobnicate"}, cli::kExitUsage, "argument '--frobnicate'"},
  };
  // 89 keys of 31 codes: 2937 bytes, more than the data area holds.
  std::vector<std::string> full = {"--layout", "USA"};
  // Counts the keys taken apart from the key number, because keys that cannot be remapped are
  // skipped; the 89th key taken is number 97. With 31 codes each key stays below its own limit of
  // 32, so the total size is what fails: an entry takes 2 + 31 = 33 bytes, 88 entries (2904 bytes)
  // fit in the 4096 - 1184 = 2912 available, and 89 need 2937.
  for (int key = 1, keys = 0; keys < 89; ++key) {
    const bool vendorFunction = (key >= 14 && key <= 16) || key == 76 || (key >= 79 && key <= 82);
    if (vendorFunction) continue;
    ++keys;
    std::string remap = std::to_string(key) + "=4";
    // Starts at 1 because "=4" has already given the first code.
    for (int i = 1; i < 31; ++i)
      remap += ",4";
    full.insert(full.end(), {"--remap", remap});
  }
  cases.push_back({full, cli::kExitFailure, "need 2937 bytes"});

  for (Case& c : cases) {
    c.args.insert(c.args.begin(), "build");
    // The case about the missing output must run without -o; the others get it so that their own
    // error is the one reported. The conversion to std::string makes this compare text, not
    // pointers.
    const bool testsMissingOutput = std::string(c.message) == "--output is required";
    if (!testsMissingOutput) c.args.insert(c.args.end(), {"-o", path});
    const CliRun run = RunLayout(c.args);
    EXPECT_EQ(run.status, c.status) << c.message;
    EXPECT_THAT(run.err, HasSubstr(c.message));
    // The cases share one path, so a file left by one of them would also fail those after it.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path))) << c.message;
  }
}

TEST_F(LayoutCliTest, ShowDescribesDamagedFilesWithoutFailingToRun) {
  const std::string good = PathOf("good.bin");
  ASSERT_EQ(RunLayout({"build", "--layout", "UK", "--remap", "46=58", "-o", good}).status, 0);
  const QByteArray image = ReadAll(good);

  QByteArray overfull = image;
  // Byte 6 is the number of remapped keys, far above the one entry really built.
  overfull[6] = static_cast<char>(200);
  // Fills the whole data area. Byte 1184 is even, so the first entry reads as code 04 with a count
  // of 0x3F, which is 63 codes against a limit of 32.
  for (int i = 1184; i < 4096; ++i)
    overfull[i] = static_cast<char>(i % 2 == 0 ? 0x04 : 0x3F);
  QByteArray unknownCode = image;
  // Replaces the code at the start of the first entry, the one naming the remapped key, and leaves
  // the rest of the image intact.
  unknownCode[1184] = 0x32;

  struct Case {
    const char* name;
    QByteArray bytes;
    std::vector<const char*> problems;
  };
  // No --layout is passed to show for these files, and the message for unknown.bin names
  // UK_Quellmark as the layout used then. The empty file reports a magic number of zero as well as
  // its size, so one file may have several problems.
  const Case cases[] = {
      {"short.bin", image.left(100), {"100 bytes of 4096"}},
      {"empty.bin", QByteArray(), {"0 bytes of 4096", "magic number is 0x00000000"}},
      {"long.bin", image + QByteArray(10, 'x'), {"4106 bytes"}},
      {"overfull.bin", overfull, {"n is 200", "more than 32 codes", "run past the end"}},
      {"unknown.bin", unknownCode, {"no key sends under UK_Quellmark"}},
      {"noise.bin",
       QByteArray(4096, static_cast<char>(0xFF)),
       {"magic number is 0xFFFFFFFF", "record counts are 255 and 255", "length is 255"}},
  };
  for (const Case& c : cases) {
    const std::string path = PathOf(c.name);
    WriteFile(path, c.bytes);
    const CliRun run = RunLayout({"show", path});
    EXPECT_EQ(run.status, cli::kExitFailure) << c.name;
    EXPECT_THAT(run.out, HasSubstr("Problems:")) << c.name;
    for (const char* problem : c.problems)
      EXPECT_THAT(run.out, HasSubstr(problem)) << c.name;
    EXPECT_GT(Lines(run.out).size(), 112u) << c.name;  // the records are still listed
  }

  // A file that cannot be read at all is reported on the error stream, unlike a damaged one, whose
  // problems are part of the normal output.
  const CliRun missing = RunLayout({"show", PathOf("missing.bin")});
  EXPECT_EQ(missing.status, cli::kExitFailure);
  EXPECT_THAT(missing.err, HasSubstr("cannot read"));
  const CliRun directory = RunLayout({"show", dir_.path().toStdString()});
  EXPECT_EQ(directory.status, cli::kExitFailure);
  EXPECT_THAT(directory.err, HasSubstr("is a directory"));
}

// Only a regular file is read, and only one byte more than a layout configuration holds: a device
// would grow without end and a FIFO would block.
TEST_F(LayoutCliTest, ShowReadsRegularFilesWithABound) {
  const std::string fifo = PathOf("fifo.bin");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, std::string("/dev/zero")}) {
    const CliRun run = RunLayout({"show", path});
    EXPECT_EQ(run.status, cli::kExitFailure) << path;
    EXPECT_EQ(run.err, "quellmarkctl: cannot read " + path + ": is not a regular file\n");
  }
  const std::string large = PathOf("large.bin");
  // 1 << 20 is 1048576 bytes. The message must give this full size even though far fewer bytes are
  // read.
  WriteFile(large, QByteArray(1 << 20, '\x01'));
  const CliRun run = RunLayout({"show", large});
  EXPECT_EQ(run.status, cli::kExitFailure);
  EXPECT_THAT(run.out, HasSubstr("the file has 1048576 bytes; only the first 4096"));
}

TEST_F(LayoutCliTest, ShowListsHeaderRecordsAndKeys) {
  const std::string path = PathOf("shown.bin");
  ASSERT_EQ(RunLayout({"build", "--layout", "USA", "--remap", "46=58,64", "--remap", "74=46",
                       "--bluetooth-name", "Desk", "-o", path})
                .status,
            0);
  const CliRun run = RunLayout({"show", path, "--layout", "USA"});
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_THAT(run.out, HasSubstr("Magic:           0xABCD1234\n"));
  EXPECT_THAT(run.out, HasSubstr("Bluetooth name:  \"Desk\" (length 4)\n"));
  // Records in file order, each with the key it describes as the dialog numbers it.
  EXPECT_THAT(run.out,
              HasSubstr("\nrecord\tkey\tpanel\tremapped\tcode\tleft\ttop\tright\tbottom\n"));
  // Record and key numbers differ: record 0 describes key 76 and record 50 key 46. The code column
  // is the key's own code, so the remapped key 46 still shows 04 here and its new codes appear in
  // the key lines below.
  EXPECT_THAT(run.out, HasSubstr("\n0\t76\t1\tno\t08\t4673\t2312\t5194\t2847\n"));
  EXPECT_THAT(run.out, HasSubstr("\n50\t46\t1\tyes\t04\t810\t1390\t1234\t1851\n"));
  EXPECT_THAT(run.out, HasSubstr("\n62\t58\t1\tno\tE1\t82\t1851\t1005\t2312\n"));
  EXPECT_THAT(run.out, HasSubstr("\n111\tmarker\t2\tno\tFF\t0\t0\t1\t1\n"));
  EXPECT_THAT(run.out, HasSubstr("key 46 \"A\": E1 05\t[Shift],[B],\n"));
  // The space bar has no legend: it is shown by the name it is typed by.
  EXPECT_THAT(run.out, HasSubstr("key 74 (Space): 04\t[A],\n"));
}

TEST_F(LayoutCliTest, ShowAsJson) {
  const std::string path = PathOf("shown.bin");
  ASSERT_EQ(RunLayout({"build", "--layout", "USA", "--remap", "46=58,64", "--combination", "46",
                       "--bluetooth-name", "Desk", "-o", path})
                .status,
            0);
  const CliRun run = RunLayout({"show", "--json", path, "--layout", "USA"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json shown = nlohmann::json::parse(run.out);
  EXPECT_EQ(shown["magic"], "0xABCD1234");
  EXPECT_EQ(shown["bluetoothName"], "Desk");
  EXPECT_EQ(shown["records"].size(), 112u);
  // Key numbers and positions are JSON numbers while codes are strings of hex digits. The marker
  // has no number, so its "key" is a string, as checked below.
  EXPECT_EQ(shown["records"][50],
            nlohmann::json::parse(R"({"record":50,"key":46,"panel":1,)"
                                  R"("remapped":true,"code":"04","left":810,)"
                                  R"("top":1390,"right":1234,"bottom":1851})"));
  EXPECT_EQ(shown["remappedKeys"],
            nlohmann::json::parse(R"([{"key":46,"legend":"A",)"
                                  R"("codes":["E1","05"],"combination":true,)"
                                  R"("text":"[Shift],[B],"}])"));
  EXPECT_EQ(shown["records"][111]["key"], "marker");
  // An intact image still has the "problems" member, as an empty array, so a reader of the JSON
  // need not test for its presence.
  EXPECT_EQ(shown["problems"], nlohmann::json::array());

  const std::string damaged = PathOf("damaged.bin");
  WriteFile(damaged, QByteArray(100, static_cast<char>(0xFF)));
  // Damage changes the exit status but the output must remain valid JSON, with the wrong size as
  // the first problem.
  const CliRun bad = RunLayout({"show", damaged, "--json"});
  EXPECT_EQ(bad.status, cli::kExitFailure);
  EXPECT_THAT(nlohmann::json::parse(bad.out)["problems"][0].get<std::string>(),
              HasSubstr("100 bytes of 4096"));
}

// A name, a path or an argument holding escape sequences is printed with them escaped, so it
// cannot retitle or recolour the terminal; --json keeps the text itself, escaped as JSON.
TEST_F(LayoutCliTest, TextsFromFilesAndArgumentsCannotSteerTheTerminal) {
  // Six bytes: ESC, four printable characters and BEL. The length shown below stays 6 because it
  // counts the stored bytes, not the longer escaped text.
  const std::string retitle = "\x1b]0;x\x07";
  const std::string path = PathOf("layout\x1b[31m.bin");
  ASSERT_EQ(RunLayout({"build", "--layout", "USA", "--bluetooth-name", retitle, "-o", path}).status,
            0);
  const CliRun missing = RunLayout({"show", PathOf("gone\x1b[2J.bin")});
  const CliRun unknown = RunLayout({"legends", "US\x1b[8mA"});
  const CliRun shown = RunLayout({"show", path});
  EXPECT_EQ(shown.status, 0) << shown.err;
  EXPECT_THAT(shown.out, HasSubstr("Bluetooth name:  \"\\x1b]0;x\\x07\" (length 6)\n"));
  EXPECT_THAT(shown.out, HasSubstr("layout\\x1b[31m.bin (4096 bytes)\n"));
  EXPECT_THAT(missing.err, HasSubstr("gone\\x1b[2J.bin"));
  EXPECT_THAT(unknown.err, HasSubstr("unknown layout 'US\\x1b[8mA'"));
  // Looks at both streams of each run, so a raw control byte is caught even where no text is
  // expected.
  for (const CliRun& run : {shown, missing, unknown}) {
    for (const std::string& printed : {run.out, run.err}) {
      EXPECT_EQ(printed.find_first_of("\x1b\x07"), std::string::npos) << printed;
    }
  }
  const CliRun json = RunLayout({"show", "--json", path});
  EXPECT_EQ(nlohmann::json::parse(json.out)["bluetoothName"], retitle);
}

TEST_F(LayoutCliTest, HelpForTheGroupAndEverySubcommand) {
  const CliRun group = RunLayout({"--help"});
  EXPECT_EQ(group.status, 0);
  for (const char* subcommand : {"list", "legends", "build", "show"})
    EXPECT_THAT(group.out, HasSubstr(subcommand));
  for (const char* subcommand : {"list", "legends", "build", "show"}) {
    const CliRun run = RunLayout({subcommand, "--help"});
    EXPECT_EQ(run.status, 0) << subcommand;
    EXPECT_THAT(run.out, HasSubstr(std::string("Usage: quellmarkctl layout ") + subcommand));
  }
  // The group needs a subcommand, and show and legends each need their argument; leaving one out
  // is a usage error, not a request for help.
  EXPECT_EQ(RunLayout({}).status, cli::kExitUsage);
  EXPECT_EQ(RunLayout({"frobnicate"}).status, cli::kExitUsage);
  EXPECT_EQ(RunLayout({"show"}).status, cli::kExitUsage);
  EXPECT_EQ(RunLayout({"legends"}).status, cli::kExitUsage);
}

}  // namespace
}  // namespace quellmark
