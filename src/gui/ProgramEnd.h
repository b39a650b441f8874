// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

#include "gui/WindowDestroyedByOthers.h"

namespace quellmark {

class CQuellmarkDlg;
class KeyboardController;
class TerminationSignals;

// The program's exit status once the window has closed: 128 plus the number of the signal that
// closed it when that cut a transfer short (as the command line exits), else 0.
int ExitStatusAfterClose(int signal, bool transferCutShort);

// How the program ends, from any window state: SIGTERM or SIGINT closes the main window as its
// close box does (the controller stops what runs and sends the close command, or after a cut
// transfer closes the keyboard without one, and every dialog closes); once the controller has
// closed, |endProgram| runs with the exit status: the program quits the application, which ends
// every event loop, also the modal loop of a message box still open, so the process ends
// without waiting for anyone.
void ConnectProgramEnd(TerminationSignals& termination, CQuellmarkDlg& mainWindow,
                       KeyboardController& controller, std::function<void(int status)> endProgram);

// Its X11 window destroyed by another program (`xdotool windowclose`), the main window closes as
// its close box does, and so the program ends; while the returned object lives.
std::unique_ptr<WindowDestroyedByOthers> CloseWhenWindowDestroyed(CQuellmarkDlg& mainWindow);

}  // namespace quellmark
