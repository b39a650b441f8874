// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/CommandLine.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include "gui/DisplayCheck.h"

namespace quellmark {
namespace {

// Tests argument parsing, the decision whether a window can be opened, and the built program run
// as a separate process. The first tests call ParseCommandLine directly with a list that starts
// with the program name, as a real argument list does. The display check then runs over a table of
// settings without touching the process environment. The last tests start the executable through
// QProcess with an explicit environment, so that the outcome does not hang on the display settings
// of the session running them.
CommandLineOptions Parse(std::initializer_list<const char*> arguments) {
  QStringList list{QStringLiteral("quellmark")};
  for (const char* argument : arguments)
    list << QString::fromUtf8(argument);
  return ParseCommandLine(list);
}

TEST(CommandLineTest, UnderstandsItsOptions) {
  EXPECT_FALSE(Parse({}).virtualKeyboard);
  EXPECT_TRUE(Parse({}).error.isEmpty());
  EXPECT_TRUE(Parse({"--virtual-keyboard"}).virtualKeyboard);
  EXPECT_TRUE(Parse({"--help"}).help);
  EXPECT_TRUE(Parse({"-h"}).help);
  EXPECT_TRUE(Parse({"--version"}).version);
}

TEST(CommandLineTest, RejectsWhatItDoesNotKnowAndNamesIt) {
  // "--virtual" is a prefix of a known option, so this also rules out abbreviations. The valid
  // option before it must not hide the error.
  const CommandLineOptions unknown = Parse({"--virtual-keyboard", "--virtual"});
  EXPECT_EQ(unknown.error.toStdString(), "unknown option '--virtual'");
  const CommandLineOptions stray = Parse({"keyboard"});
  EXPECT_EQ(stray.error.toStdString(), "unexpected argument 'keyboard'");
}

TEST(CommandLineTest, RecordAndReplayTakeAFileAndExcludeEachOther) {
  EXPECT_EQ(Parse({"--record", "a.jsonl"}).recordPath.toStdString(), "a.jsonl");
  // The file may follow as its own argument, as above, or after an equals sign.
  EXPECT_EQ(Parse({"--replay=b.jsonl", "--replay-fast"}).replayPath.toStdString(), "b.jsonl");
  EXPECT_TRUE(Parse({"--replay=b.jsonl", "--replay-fast"}).replayFast);
  // Recording goes together with the virtual keyboard, while replaying, as listed below, does not.
  EXPECT_TRUE(Parse({"--virtual-keyboard", "--record", "a"}).error.isEmpty());
  // The arguments are held in vectors because a stored initializer_list would outlive its array.
  // Parse takes such a list, so the loop builds its own.
  const std::pair<std::vector<const char*>, const char*> refused[] = {
      {{"--record"}, "--record needs a file"},
      {{"--replay="}, "--replay needs a file"},
      {{"--record", "a", "--replay", "b"}, "--record and --replay cannot be used together"},
      {{"--replay", "b", "--virtual-keyboard"},
       "--replay and --virtual-keyboard cannot be used together"},
      {{"--replay-fast"}, "--replay-fast needs --replay FILE"},
  };
  for (const auto& [arguments, error] : refused) {
    QStringList list{QStringLiteral("quellmark")};
    for (const char* argument : arguments)
      list << QString::fromUtf8(argument);
    EXPECT_EQ(ParseCommandLine(list).error.toStdString(), error);
  }
}

TEST(CommandLineTest, HelpListsBothWaysToRun) {
  const QString help = HelpText();
  EXPECT_TRUE(help.contains(QLatin1String("--virtual-keyboard")));
  EXPECT_TRUE(help.contains(QLatin1String("(no option)")));
}

struct DisplayCase {
  const char* platform;
  const char* display;
  const char* wayland;
  bool missing;
};

class DisplayCheckTest : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayCheckTest, TellsWhetherAWindowCanBeOpened) {
  const DisplayCase& c = GetParam();
  // An empty result means a window can be opened. The wording of a reason is not compared here.
  const auto reason = MissingDisplayReason(
      QString::fromUtf8(c.platform), QString::fromUtf8(c.display), QString::fromUtf8(c.wayland));
  EXPECT_EQ(reason.has_value(), c.missing);
}

// With no platform named, either display will do. "xcb" with just "wayland-0" fails, but
// "wayland;xcb" passes because one usable entry is enough. Parameters after a colon, as in
// "xcb:nomitshm", do not change the platform, and "offscreen" needs no display.
INSTANTIATE_TEST_SUITE_P(Environments, DisplayCheckTest,
                         ::testing::Values(DisplayCase{"", "", "", true},
                                           DisplayCase{"", ":0", "", false},
                                           DisplayCase{"", "", "wayland-0", false},
                                           DisplayCase{"xcb", "", "wayland-0", true},
                                           DisplayCase{"xcb:nomitshm", ":1", "", false},
                                           DisplayCase{"offscreen", "", "", false},
                                           DisplayCase{"wayland;xcb", "", "wayland-0", false}));

// The program itself, started as a user would start it.
class ProgramTest : public ::testing::Test {
 protected:
  struct Result {
    int exitCode = -1;
    QString out;
    QString err;
  };

  // A failed check here is recorded and the test goes on: the ASSERT macros return void and cannot
  // be used in a function that returns a Result.
  static Result Run(const QStringList& arguments, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QUELLMARK_PROGRAM), arguments);
    EXPECT_TRUE(process.waitForFinished(30'000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
  }

  static QProcessEnvironment WithoutDisplay() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The platform variable goes too, since an inherited "offscreen" would make a display
    // unnecessary.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
      environment.remove(QString::fromLatin1(name));
    return environment;
  }
};

TEST_F(ProgramTest, HelpNeedsNoDisplay) {
  const Result result = Run({QStringLiteral("--help")}, WithoutDisplay());
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_TRUE(result.out.contains(QLatin1String("--virtual-keyboard")));
}

TEST_F(ProgramTest, WithoutADisplayItSaysSoInOneLineAndFails) {
  QProcessEnvironment unreachable = WithoutDisplay();
  // A set DISPLAY satisfies the check on the variables, so this failure has to come from
  // connecting.
  unreachable.insert(QStringLiteral("DISPLAY"), QStringLiteral(":7361"));
  for (const QProcessEnvironment& environment : {WithoutDisplay(), unreachable}) {
    const Result result = Run({QStringLiteral("--virtual-keyboard")}, environment);
    EXPECT_NE(result.exitCode, 0);
    EXPECT_EQ(result.err.count(QLatin1Char('\n')), 1) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(QLatin1String("display"))) << result.err.toStdString();
  }
}

TEST_F(ProgramTest, TerminationClosesTheWindowTellingTheKeyboardFirst) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  QProcess process;
  process.setProcessEnvironment(environment);
  // waitForReadyRead watches the current read channel, which is standard output unless changed.
  process.setReadChannel(QProcess::StandardError);
  process.start(QStringLiteral(QUELLMARK_PROGRAM), {QStringLiteral("--virtual-keyboard")});
  QByteArray err;
  // Output arrives in pieces, so it is gathered until the message is complete. Terminating earlier
  // could leave no connected keyboard to tell.
  while (!err.contains("Keyboard connected") && process.waitForReadyRead(30'000))
    err += process.readAllStandardError();
  ASSERT_TRUE(err.contains("Keyboard connected")) << err.toStdString();
  process.terminate();
  ASSERT_TRUE(process.waitForFinished(30'000));
  err += process.readAllStandardError();
  // An unhandled termination signal would count as a crash exit, so this shows that the program
  // shut itself down.
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), 0);
  EXPECT_TRUE(err.contains("The keyboard accepted the close command")) << err.toStdString();
  // Under the sanitizers, whatever they find in the program shows here.
  EXPECT_FALSE(err.contains("Sanitizer")) << err.toStdString();
  // The undefined behaviour sanitizer can report this way and still let the program exit with 0.
  EXPECT_FALSE(err.contains("runtime error")) << err.toStdString();
}

TEST_F(ProgramTest, UnknownOptionIsAUsageError) {
  const Result result = Run({QStringLiteral("--bogus")}, WithoutDisplay());
  // With no display either, the usage error must win, so arguments are judged first.
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_TRUE(result.err.contains(QLatin1String("--bogus")));
}

}  // namespace
}  // namespace quellmark
