#include "app/CQuellmarkApp.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>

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
#include "device/HidapiTransport.h"
#include "device/UdevDeviceWatcher.h"
#include "res/ApplicationIcon.h"

namespace quellmark {
namespace {

constexpr int kExitNoDisplay = 1;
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
  std::unique_ptr<VirtualKeyboardDemo> demo;
  std::unique_ptr<HidapiTransport> hidapi;
  std::unique_ptr<UdevDeviceWatcher> udev;
  DeviceAccess access = [&] {
    if (options.virtualKeyboard) {
      demo = std::make_unique<VirtualKeyboardDemo>();
      return demo->access();
    }
    hidapi = std::make_unique<HidapiTransport>();
    udev = std::make_unique<UdevDeviceWatcher>();
    return DeviceAccess{*hidapi, *udev};
  }();

  QtPrompts prompts;
  KeyboardController controller(access, ProgramFolders::ForThisProgram());
  CQuellmarkDlg dialog(controller, prompts);
  if (demo) {
    // Without hardware there is nobody typing; the demo's counting shows on the gauge.
    QObject::connect(demo.get(), &VirtualKeyboardDemo::clicksCounted, &controller,
                     &KeyboardController::RefreshClickCount);
  }
  ConnectProgramEnd(termination, dialog, controller, [] { QCoreApplication::quit(); });
  dialog.show();
  controller.Start();
  QApplication::exec();
  return 0;
}

}  // namespace quellmark
