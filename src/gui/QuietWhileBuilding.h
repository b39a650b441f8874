// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAccessibleEvent;
class QWidget;

namespace quellmark {

// While it lives, assistive technology is told nothing about what is in |window|; the window's
// own events and other windows' go on as before. A window being built or shown tells of every
// text and every showing of each of its hundreds of controls, and a screen reader that takes
// those events one by one comes seconds late to the window itself, which it reads afresh anyway.
// One window at a time; one made within another's does nothing.
class QuietWhileBuilding {
 public:
  explicit QuietWhileBuilding(QWidget& window);
  ~QuietWhileBuilding();
  QuietWhileBuilding(const QuietWhileBuilding&) = delete;
  QuietWhileBuilding& operator=(const QuietWhileBuilding&) = delete;

 private:
  static void Filter(QAccessibleEvent* event);

  bool outermost_;
};

}  // namespace quellmark
