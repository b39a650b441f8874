#pragma once

#include <functional>

namespace quellmark {

class CQuellmarkDlg;
class KeyboardController;
class TerminationSignals;

// How the program ends, from any window state: SIGTERM or SIGINT closes the main window as its
// close box does (the controller stops what runs and sends the close command, and every dialog
// closes); once the controller has closed, |endProgram| runs: the program quits the
// application, which ends every event loop, also the modal loop of a message box still open, so
// the process ends without waiting for anyone.
void ConnectProgramEnd(TerminationSignals& termination, CQuellmarkDlg& mainWindow,
                       KeyboardController& controller, std::function<void()> endProgram);

}  // namespace quellmark
