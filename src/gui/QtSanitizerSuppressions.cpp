// SPDX-License-Identifier: GPL-3.0-or-later
// Qt is not built with the thread sanitizer: its painting thread pool and its event queue
// synchronise in code the sanitizer cannot see, so the allocations and copies Qt makes across
// those threads would be reported as races. The sanitizer ignores the calls Qt's own libraries
// make; every access of ours stays checked. Linked into each program that runs widgets.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the name the sanitizer's runtime looks up
extern "C" const char* __tsan_default_suppressions() {
  return "called_from_lib:libQt6Core.so\n"
         "called_from_lib:libQt6Gui.so\n"
         "called_from_lib:libQt6Widgets.so\n";
}
