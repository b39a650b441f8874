// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/CQuellmarkApp.h"

// Runs the application object; InitInstance's result becomes the exit code.
int main(int argc, char** argv) {
  quellmark::CQuellmarkApp app;
  return app.InitInstance(argc, argv);
}
