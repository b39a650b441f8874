// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/ProgramEnd.h"

#include "gui/CQuellmarkDlg.h"
#include "gui/TerminationSignals.h"
#include "session/AppLog.h"
#include "session/KeyboardController.h"

namespace quellmark {

// Turns a termination signal into an ordinary window close, and the controller's closing into an
// exit status. The status is worked out when the queued slot runs, from the last signal and the
// controller's state at that moment. SIGTERM (15) with a transfer cut short gives 128 + 15 = 143;
// with none cut it gives 0.
int ExitStatusAfterClose(int signal, bool transferCutShort) {
  constexpr int kSignalStatusBase = 128;
  return signal > 0 && transferCutShort ? kSignalStatusBase + signal : 0;
}

void ConnectProgramEnd(TerminationSignals& termination, CQuellmarkDlg& mainWindow,
                       KeyboardController& controller, std::function<void(int status)> endProgram) {
  QObject::connect(&termination, &TerminationSignals::terminationRequested, &mainWindow,
                   &QWidget::close);
  // Queued: the windows close first, in the slots that hear of the close directly.
  QObject::connect(
      &controller, &KeyboardController::closed, &controller,
      [&termination, &controller, endProgram = std::move(endProgram)] {
        endProgram(ExitStatusAfterClose(termination.lastSignal(), controller.CutATransferShort()));
      },
      Qt::QueuedConnection);
}

// The callback holds |mainWindow| by reference, so the window must still exist whenever it runs.
std::unique_ptr<WindowDestroyedByOthers> CloseWhenWindowDestroyed(CQuellmarkDlg& mainWindow) {
  return std::make_unique<WindowDestroyedByOthers>(mainWindow, [&mainWindow] {
    qCInfo(lcApp, "The main window was destroyed by another program; closing");
    mainWindow.close();
  });
}

}  // namespace quellmark
