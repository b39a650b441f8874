// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CQuellmarkApp.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <variant>

#include "app/AppLog.h"
#include "app/Appearance.h"
#include "app/CQuellmarkDlg.h"
#include "app/CommandLine.h"
#include "app/DisplayCheck.h"
#include "app/ProgramEnd.h"
#include "app/ProgramFolders.h"
#include "app/ProgramTranslation.h"
#include "app/Prompts.h"
#include "app/TerminationSignals.h"
#include "app/VirtualKeyboardDemo.h"
#include "app/controller/KeyboardController.h"
#include "device/DeviceLog.h"
#include "device/HidapiTransport.h"
#include "device/UdevDeviceWatcher.h"
#include "recording/RecordingFile.h"
#include "recording/RecordingTransport.h"
#include "recording/RecordingWriter.h"
#include "res/ApplicationIcon.h"
#include "virtual/ReplayKeyboard.h"
#include "virtual/ReplayTransport.h"

namespace quellmark {
namespace {

// Runs the program from command line to exit status. Usage errors, help, version and a missing
// display are settled before Qt starts; after that the translation, appearance and termination
// handling are set up. One source of keyboard access is then chosen (a replayed recording, a
// virtual demo keyboard or the real device), optionally wrapped so that its traffic is recorded,
// and handed to the controller that the window works with. These objects are locals, destroyed in
// reverse order when the function returns, so the order of their declarations matters.
constexpr int kExitNoDisplay = 1;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

void PrintLine(std::FILE* stream, const QString& text) {
  // The text goes in as an argument, not as the format, so a percent sign in a path or message
  // prints as it is.
  std::fprintf(stream, "quellmark: %s\n", qPrintable(text));
}

// While Qt opens its platform, a display that cannot be reached makes it log several lines
// and abort. This handler keeps the reason and turns the abort into one line and a status.
// A global because Qt's message handler is a plain function.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
QString g_platformFailure;

void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
  // A prefix test, so subcategories such as "qt.qpa.plugin" count as platform messages too.
  const bool fromPlatform = context.category != nullptr &&
                            QLatin1String(context.category).startsWith(QLatin1String("qt.qpa"));
  // The first platform message wins, and of that just its first line: "a\nb" is kept as "a". Later
  // ones do not replace it.
  if (fromPlatform && g_platformFailure.isEmpty())
    g_platformFailure = message.section(QLatin1Char('\n'), 0, 0);
  // Qt aborts the process once a handler returns from a fatal message, so this branch must not
  // return. If no platform message was kept, the fatal message's own first line is shown.
  if (type == QtFatalMsg) {
    PrintLine(stderr,
              QStringLiteral("cannot open a window: %1")
                  .arg(g_platformFailure.isEmpty() ? message.section(QLatin1Char('\n'), 0, 0)
                                                   : g_platformFailure));
    // Ends without running static destructors or atexit handlers, as the application object is
    // still half constructed here. The line above is not lost, because stderr is unbuffered.
    std::_Exit(kExitNoDisplay);
  }
  // Non-fatal platform messages are held back even when startup goes on to succeed; everything
  // else prints in Qt's usual format.
  if (!fromPlatform)
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

int CQuellmarkApp::InitInstance(int& argc, char** argv) {
  // Copied before QApplication exists, because its constructor removes the options it recognises
  // from argc and argv. Entry 0 is the program name.
  QStringList arguments;
  for (int i = 0; i < argc; ++i)
    arguments << QString::fromLocal8Bit(argv[i]);
  const CommandLineOptions options = ParseCommandLine(arguments);
  // An error outranks help, and help outranks version, when several are set.
  if (!options.error.isEmpty()) {
    PrintLine(stderr, options.error + QStringLiteral(" (see quellmark --help)"));
    return kExitUsage;
  }
  if (options.help) {
    std::fputs(qPrintable(HelpText()), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("quellmark %s\n", QUELLMARK_VERSION);
    return 0;
  }
  // Checked before QApplication is constructed, while a missing display can still be reported by a
  // plain return.
  if (const auto reason = MissingDisplayReason(qEnvironmentVariable("QT_QPA_PLATFORM"),
                                               qEnvironmentVariable("DISPLAY"),
                                               qEnvironmentVariable("WAYLAND_DISPLAY"))) {
    PrintLine(stderr, *reason);
    return kExitNoDisplay;
  }

  const QtMessageHandler previousHandler = qInstallMessageHandler(StartupMessageHandler);
  QApplication application(argc, argv);
  // The startup handler covers the constructor alone; from here on, platform messages are logged
  // like the others.
  qInstallMessageHandler(previousHandler);
  QApplication::setApplicationName(QString::fromLatin1(kApplicationName));
  QApplication::setApplicationVersion(QStringLiteral(QUELLMARK_VERSION));
  QApplication::setDesktopFileName(QStringLiteral("quellmark"));
  QApplication::setWindowIcon(ApplicationIcon());
  // The user's language for every window; layout names, legends and file names stay as they are.
  const ProgramTranslation translation(QLocale::system(), ProgramTranslation::Folders());
  if (translation.ProgramTranslated()) {
    qCInfo(lcApp).noquote() << "Texts from" << translation.ProgramFile()
                            << (translation.QtTranslated() ? "and Qt's own" : "without Qt's own");
  }
  SetUpAppearance(AsksForDarkPalette(qEnvironmentVariable(kColourSchemeVariable)));

  // Installed before the window starts talking to the keyboard; a request that comes early
  // waits for the event loop.
  TerminationSignals termination;

  // Whatever the window talks to outlives it.
  std::unique_ptr<RecordingWriter> recorder;
  // Holds a reference to the writer, hence declared after it and destroyed before it.
  std::unique_ptr<RecordingTransport> recording;
  // The replay transport and watcher below are both built on this one object, so it is declared
  // ahead of them.
  std::unique_ptr<ReplayKeyboard> replay;
  std::unique_ptr<ReplayTransport> replayTransport;
  std::unique_ptr<ReplayDeviceWatcher> replayWatcher;
  std::unique_ptr<VirtualKeyboardDemo> demo;
  std::unique_ptr<HidapiTransport> hidapi;
  std::unique_ptr<UdevDeviceWatcher> udev;
  if (!options.replayPath.isEmpty()) {
    std::variant<Recording, RecordingError> read =
        ReadRecordingFile(options.replayPath.toStdString());
    if (const auto* error = std::get_if<RecordingError>(&read)) {
      PrintLine(stderr,
                QStringLiteral("cannot replay '%1': %2%3")
                    .arg(options.replayPath,
                         error->line ? QStringLiteral("line %1: ").arg(error->line) : QString(),
                         QString::fromStdString(error->reason)));
      return kExitFailure;
    }
    replay =
        std::make_unique<ReplayKeyboard>(std::get<Recording>(std::move(read)), options.replayFast);
    // The window sees the keyboard go away; the log says why.
    replay->OnMismatch([](const ReplayMismatch& mismatch) {
      qCWarning(lcDevice).noquote() << QString::fromStdString(DescribeMismatch(mismatch));
    });
    replayTransport = std::make_unique<ReplayTransport>(*replay);
    replayWatcher = std::make_unique<ReplayDeviceWatcher>(*replay);
  }
  // Comes after the replay file has been read, so a failed replay returns before a recording is
  // created. Both options may be given together.
  if (!options.recordPath.isEmpty()) {
    Result<std::unique_ptr<RecordingWriter>> created =
        RecordingWriter::Create(options.recordPath.toStdString(), "quellmark", QUELLMARK_VERSION);
    if (!created) {
      PrintLine(stderr, QStringLiteral("cannot record to '%1': %2")
                            .arg(options.recordPath, QString::fromStdString(created.error())));
      return kExitFailure;
    }
    recorder = std::move(*created);
  }
  // Fills the owners declared above and returns access to what they hold. A replay takes
  // precedence over the virtual keyboard, and the real transport and watcher are created just when
  // neither is asked for.
  const DeviceAccess chosen = [&] {
    if (replay) return DeviceAccess{*replayTransport, *replayWatcher};
    if (options.virtualKeyboard) {
      demo = std::make_unique<VirtualKeyboardDemo>();
      return demo->access();
    }
    hidapi = std::make_unique<HidapiTransport>();
    udev = std::make_unique<UdevDeviceWatcher>();
    return DeviceAccess{*hidapi, *udev};
  }();
  if (recorder) recording = std::make_unique<RecordingTransport>(chosen.transport, *recorder);
  // Only the transport is wrapped; arrivals and removals come straight from the chosen watcher.
  const DeviceAccess access = recording ? DeviceAccess{*recording, chosen.watcher} : chosen;

  QtPrompts prompts;
  KeyboardController controller(access, ProgramFolders::ForThisProgram());
  CQuellmarkDlg dialog(controller, prompts);
  if (demo) {
    // Without hardware there is nobody typing; the demo's counting shows on the gauge.
    QObject::connect(demo.get(), &VirtualKeyboardDemo::clicksCounted, &controller,
                     &KeyboardController::RefreshClickCount);
  }
  // The status passed to this callback becomes the return value of exec() below.
  ConnectProgramEnd(termination, dialog, controller,
                    [](int status) { QCoreApplication::exit(status); });
  dialog.show();
  // Started once the demo and program-end connections are in place.
  controller.Start();
  const int status = QApplication::exec();
  // A mismatch overrides the event loop's status: a window closed normally with 0 still makes the
  // program return 1, so a script can tell that the replay diverged.
  if (replay && replay->Mismatch()) {
    std::fputs(("quellmark: " + DescribeMismatch(*replay->Mismatch())).c_str(), stderr);
    return kExitFailure;
  }
  return status;
}

}  // namespace quellmark
