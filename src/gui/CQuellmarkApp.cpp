// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/CQuellmarkApp.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "device/DeviceLog.h"
#include "gui/Appearance.h"
#include "gui/CQuellmarkDlg.h"
#include "gui/CommandLine.h"
#include "gui/DisplayCheck.h"
#include "gui/ProgramEnd.h"
#include "gui/ProgramTranslation.h"
#include "gui/Prompts.h"
#include "gui/TerminationSignals.h"
#include "gui/VirtualKeyboardDemo.h"
#include "res/ApplicationIcon.h"
#include "session/AppLog.h"
#include "session/KeyboardAccess.h"
#include "session/KeyboardController.h"
#include "session/ProgramFolders.h"
#include "virtual/ReplayKeyboard.h"
#include "virtual/VirtualKeyboard.h"

namespace quellmark {
namespace {

constexpr int kExitNoDisplay = 1;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

void PrintLine(std::FILE* stream, const QString& text) {
  std::fprintf(stream, "quellmark: %s\n", qPrintable(text));
}

// While Qt opens its platform, a display that cannot be reached makes it log several lines
// and abort. This handler keeps the reason and turns the abort into one line and a status.
// A global because Qt's message handler is a plain function.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
QString g_platformFailure;

void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
  const bool fromPlatform = context.category != nullptr &&
                            QLatin1String(context.category).startsWith(QLatin1String("qt.qpa"));
  if (fromPlatform && g_platformFailure.isEmpty())
    g_platformFailure = message.section(QLatin1Char('\n'), 0, 0);
  if (type == QtFatalMsg) {
    PrintLine(stderr,
              QStringLiteral("cannot open a window: %1")
                  .arg(g_platformFailure.isEmpty() ? message.section(QLatin1Char('\n'), 0, 0)
                                                   : g_platformFailure));
    std::_Exit(kExitNoDisplay);
  }
  if (!fromPlatform)
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

int CQuellmarkApp::InitInstance(int& argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i)
    arguments << QString::fromLocal8Bit(argv[i]);
  const CommandLineOptions options = ParseCommandLine(arguments);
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
  if (const auto reason = MissingDisplayReason(qEnvironmentVariable("QT_QPA_PLATFORM"),
                                               qEnvironmentVariable("DISPLAY"),
                                               qEnvironmentVariable("WAYLAND_DISPLAY"))) {
    PrintLine(stderr, *reason);
    return kExitNoDisplay;
  }

  const QtMessageHandler previousHandler = qInstallMessageHandler(StartupMessageHandler);
  QApplication application(argc, argv);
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
  auto opened = KeyboardAccess::Open({.virtualKeyboard = options.virtualKeyboard,
                                      .virtualClicks = VirtualKeyboardDemo::kInitialClicks,
                                      .recordPath = options.recordPath.toStdString(),
                                      .replayPath = options.replayPath.toStdString(),
                                      .replayFast = options.replayFast,
                                      .program = "quellmark",
                                      .programVersion = QUELLMARK_VERSION});
  if (!opened) {
    PrintLine(stderr, QString::fromStdString(opened.error()));
    return kExitFailure;
  }
  const std::unique_ptr<KeyboardAccess> keyboard = std::move(*opened);
  // The window sees the keyboard go away; the log says why.
  keyboard->OnReplayMismatch([](const ReplayMismatch& mismatch) {
    qCWarning(lcDevice).noquote() << QString::fromStdString(DescribeMismatch(mismatch));
  });
  std::unique_ptr<VirtualKeyboardDemo> demo;
  if (VirtualKeyboard* virtualKeyboard = keyboard->virtualKeyboard())
    demo = std::make_unique<VirtualKeyboardDemo>(*virtualKeyboard);
  const DeviceAccess access = keyboard->access();

  QtPrompts prompts;
  KeyboardController controller(access, ProgramFolders::ForThisProgram());
  CQuellmarkDlg dialog(controller, prompts);
  if (demo) {
    // Without hardware there is nobody typing; the demo's counting shows on the gauge.
    QObject::connect(demo.get(), &VirtualKeyboardDemo::clicksCounted, &controller,
                     &KeyboardController::RefreshClickCount);
  }
  ConnectProgramEnd(termination, dialog, controller,
                    [](int status) { QCoreApplication::exit(status); });
  const auto windowDestroyed = CloseWhenWindowDestroyed(dialog);
  dialog.show();
  controller.Start();
  const int status = QApplication::exec();
  const KeyboardAccess::Ending ending = keyboard->Finish();
  if (!ending.recordingIncomplete.empty()) {
    PrintLine(stderr, QString::fromStdString(ending.recordingIncomplete));
    if (status == 0) return kExitFailure;
  }
  if (!ending.replayFailure.empty()) {
    std::fputs(("quellmark: " + ending.replayFailure).c_str(), stderr);
    return kExitFailure;
  }
  return status;
}

}  // namespace quellmark
