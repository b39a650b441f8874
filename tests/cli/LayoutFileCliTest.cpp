// SPDX-License-Identifier: GPL-3.0-or-later
// layout export, and layout build / upload --import: layout files written and read back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CliRunner.h"
#include "cli/CliContext.h"
#include "layout/LayoutConfigImage.h"
#include "session/ProgramFolders.h"
#include "support/TestKeyboard.h"
#include "virtual/VirtualTransport.h"

namespace quellmark::testing {
namespace {

using ::testing::HasSubstr;

// Runs the layout commands through RunCli inside a temporary folder and checks their exit status,
// their output and the files they leave. A test builds a binary configuration, exports it as a
// JSON layout file, then feeds that file back through --import and compares bytes. The folder
// doubles as the program's own folders, so a file a test puts there is also what a command finds
// by default.
class LayoutFileCliTest : public ::testing::Test {
 protected:
  std::string PathOf(const char* name) const {
    return dir_.filePath(QString::fromUtf8(name)).toStdString();
  }
  // A file that cannot be opened reads as empty, so the tests assert the command's exit status
  // before they compare contents.
  static QByteArray ReadAll(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // Returns void because the ASSERT macros need it; a failure leaves this helper only, not the
  // calling test. The file is closed on return, so the next command reads the full text.
  static void WriteText(const std::string& path, const std::string& text) {
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(text.data(), static_cast<qint64>(text.size())),
              static_cast<qint64>(text.size()));
  }
  static bool Exists(const std::string& path) {
    return QFile::exists(QString::fromStdString(path));
  }

  // The command line with the program's folders in the test's own folder, on |transport|.
  CliRun Run(std::vector<std::string> args, HidTransport* transport = nullptr) const {
    // The list is a copy, so the caller's arguments stay unchanged and tests name just the
    // subcommand and its options.
    args.insert(args.begin(), "layout");
    const QString folder = dir_.path();
    return RunCli(args, transport,
                  LinkTimings{std::chrono::milliseconds(100), std::chrono::milliseconds(100)},
                  [&](cli::CliContext& context) {
                    context.folders = ProgramFolders{folder, folder};
                  });
  }

  // Each test gets a new fixture and so an empty folder, which is removed with its contents
  // afterwards.
  QTemporaryDir dir_;
};

TEST_F(LayoutFileCliTest, ExportThenImportBuildsTheSameBytes) {
  const std::string built = PathOf("built.bin");
  // The remaps mix printed numbers, legends and the marker, and only key 97 is a combination, so
  // the round trip has to keep all of these apart.
  ASSERT_EQ(
      Run({"build", "--layout", "Germany_V1", "--remap", "45=58,46,marker", "--remap",
           "97=Ende,Space", "--combination", "97", "--bluetooth-name", "Quellmark BT", "-o", built})
          .status,
      cli::kExitOk);
  const std::string shared = PathOf("shared.json");
  // The layout is named because export otherwise reads the records under the default one. The
  // Bluetooth name is not given here: it has to come out of the built file.
  const CliRun exported =
      Run({"export", shared, "--from", built, "--layout", "Germany_V1", "--usb-name", "Board"});
  ASSERT_EQ(exported.status, cli::kExitOk) << exported.err;
  EXPECT_EQ(exported.out, "");
  const nlohmann::json document = nlohmann::json::parse(ReadAll(shared).toStdString());
  EXPECT_EQ(document["layout"], "Germany_V1");
  EXPECT_EQ(document["usbName"], "Board");
  EXPECT_EQ(document["bluetoothName"], "Quellmark BT");
  // Keys 45 and 97 are remapped, so index 1 is key 97. Its codes come back as number and legend:
  // "Space" became "74 (Space)".
  EXPECT_EQ(
      document["keys"][1],
      nlohmann::json::parse(
          R"json({"key": 97, "codes": ["97 (Ende)", "74 (Space)"], "combination": true})json"));

  // Standard output holds the same document.
  EXPECT_EQ(Run({"export", "--from", built, "--layout", "Germany_V1", "--usb-name", "Board"}).out,
            ReadAll(shared).toStdString());

  const std::string again = PathOf("again.bin");
  // No layout, remap or name is given, so equal bytes show that the JSON file carries them all.
  // The USB name "Board" leaves the image's bytes unchanged.
  const CliRun imported = Run({"build", "--import", shared, "-o", again});
  ASSERT_EQ(imported.status, cli::kExitOk) << imported.err;
  EXPECT_EQ(ReadAll(again), ReadAll(built));

  // The other options change what the file gives.
  const std::string changed = PathOf("changed.bin");
  ASSERT_EQ(Run({"build", "--import", shared, "--remap", "46=64", "-o", changed}).status,
            cli::kExitOk);
  const CliRun shown = Run({"show", changed, "--layout", "Germany_V1"});
  // Keys 45 and 97 come from the file and key 46 from the option, which makes three.
  EXPECT_THAT(shown.out, HasSubstr("Remapped keys:   3\n"));
}

TEST_F(LayoutFileCliTest, ExportWithoutFromTakesTheLastSavedLayoutAndUsbName) {
  // The output takes the name that export looks for when --from is absent.
  ASSERT_EQ(Run({"build", "--layout", "USA", "--remap", "46=64", "-o", PathOf("layout_config.bin")})
                .status,
            cli::kExitOk);
  // comboSel=12 selects USA, which is the layout the configuration was built for.
  WriteText(PathOf("app.ini"), "[config]\nUSBName=Desk board\ncomboSel=12\n");
  const CliRun exported = Run({"export"});
  ASSERT_EQ(exported.status, cli::kExitOk) << exported.err;
  const nlohmann::json document = nlohmann::json::parse(exported.out);
  EXPECT_EQ(document["layout"], "USA");
  EXPECT_EQ(document["usbName"], "Desk board");
  EXPECT_EQ(
      document["keys"],
      nlohmann::json::parse(R"json([{"key": 46, "codes": ["64 (B)"], "combination": false}])json"));

  // app.ini stays, so the missing configuration alone makes the export fail.
  ASSERT_TRUE(QFile::remove(QString::fromStdString(PathOf("layout_config.bin"))));
  const CliRun nothing = Run({"export"});
  EXPECT_EQ(nothing.status, cli::kExitFailure);
  EXPECT_THAT(nothing.err, HasSubstr("there is no layout_config.bin in "));
}

TEST_F(LayoutFileCliTest, RefusalsNameTheFileTheLineAndTheReasonAndWriteNothing) {
  const std::string usa = PathOf("usa.bin");
  ASSERT_EQ(Run({"build", "--layout", "USA", "-o", usa}).status, cli::kExitOk);
  const std::string wrong = PathOf("wrong.json");
  WriteText(wrong,
            "{\"format\": \"quellmark-layout\", \"version\": 1, \"layout\": \"USA\",\n"
            "  \"keys\": [\n"
            "    {\"key\": 76, \"codes\": [\"B\"]}\n"
            "  ]}\n");
  const std::string out = PathOf("out.bin");
  const std::string json = PathOf("out.json");
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;
  } cases[] = {
      {{"build", "--import", wrong, "-o", out},
       cli::kExitFailure,
       "layout build: " + wrong +
           ": line 3: key 76 (Fn) is a vendor-function key, which cannot be remapped\n"},
      {{"upload", "--import", wrong},
       cli::kExitFailure,
       "layout upload: " + wrong + ": line 3: key 76 (Fn)"},
      {{"build", "--import", PathOf("missing.json"), "-o", out},
       cli::kExitFailure,
       "missing.json: No such file or directory"},
      {{"build", "--import", wrong, "--layout", "USA", "-o", out}, cli::kExitUsage, "excludes"},
      {{"build", "-o", out}, cli::kExitUsage, "--layout is required, or --import FILE"},
      // A USA configuration read under the default layout.
      {{"export", json, "--from", usa},
       cli::kExitFailure,
       "its key records are not those of UK_Quellmark but of Hebrew, USA; --layout names the "
       "layout it was built for. Nothing was written.\n"},
      {{"export", json, "--from", usa, "--layout", "USA", "--usb-name", "Quellmark Keyboard 2"},
       cli::kExitUsage,
       "at most 16 characters"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    // No transport is passed, even for the upload: its layout file is refused with the same line
    // and reason.
    const CliRun run = Run(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_THAT(run.err, HasSubstr(c.message));
    // No case may create either file, so both are checked after every case, whichever one it
    // names.
    EXPECT_FALSE(Exists(out));
    EXPECT_FALSE(Exists(json));
  }
}

TEST_F(LayoutFileCliTest, UploadSendsTheImportedImageAndUsbName) {
  const std::string built = PathOf("built.bin");
  ASSERT_EQ(Run({"build", "--layout", "UK", "--remap", "46=58,64", "-o", built}).status,
            cli::kExitOk);
  const std::string shared = PathOf("shared.json");
  ASSERT_EQ(
      Run({"export", shared, "--from", built, "--layout", "UK", "--usb-name", "Board"}).status,
      cli::kExitOk);

  TestKeyboard keyboard;
  VirtualTransport transport{keyboard};
  const CliRun upload = Run({"upload", "--import", shared, "--quiet"}, &transport);
  ASSERT_EQ(upload.status, cli::kExitOk) << upload.err;
  const std::vector<TestKeyboard::ReceivedImage> images = keyboard.ReceivedImages();
  // Exactly one image may arrive; its bytes must equal the file that the export started from.
  ASSERT_EQ(images.size(), 1u);
  const QByteArray expected = ReadAll(built);
  EXPECT_EQ(images[0].bytes, std::vector<std::uint8_t>(expected.begin(), expected.end()));
  const std::vector<DeviceName> names = keyboard.ReceivedNames();
  ASSERT_EQ(names.size(), 1u);
  // The name arrives apart from the image, in a fixed-size array, so just the five characters of
  // "Board" are compared.
  EXPECT_EQ(std::string(names[0].begin(), names[0].begin() + 5), "Board");
}

}  // namespace
}  // namespace quellmark::testing
