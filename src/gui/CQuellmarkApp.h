// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quellmark {

// The program: reads the command line, makes sure a window can be opened, starts Qt and runs
// the main window against real keyboards or the virtual one. The process ends when the main
// window does.
class CQuellmarkApp {
 public:
  // Returns the process's exit status: 0 after the window closed or help was shown, 1 when no
  // display is available, 2 for a command line that is not understood.
  int InitInstance(int& argc, char** argv);
};

}  // namespace quellmark
