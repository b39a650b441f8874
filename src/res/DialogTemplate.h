// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>
#include <vector>

namespace quellmark {

// What a control of a dialog template becomes.
enum class ControlKind {
  kOwnerDrawButton,    // OwnerDrawButton: the dialog paints it
  kPushButton,         // QPushButton that Enter does not press
  kDefaultPushButton,  // QPushButton that Enter presses
  kStaticText,         // QLabel, wrapping, aligned by |align|
  kGroupBox,           // QGroupBox frame with a title
  kTrackBar,           // QSlider without tick marks
  kCheckBox,           // QCheckBox
  kRadioButton,        // QRadioButton; |groupStart| opens a new exclusive group
  kDropDownList,       // QComboBox, not editable, not sorted
  kEdit,               // QLineEdit, or QPlainTextEdit when |multiLine|
  kPushLikeRadio,      // checkable QPushButton, one of an exclusive group; "\n" breaks its text
  kFrameLine,          // a sunken line along the longer side of |rect|
};

enum class TextAlign { kLeft, kCentre, kRight };

// One control: its id, kind, text and place in dialog units, and the few styles that matter.
struct ControlTemplate {
  int id = -1;  // -1: a control no code refers to
  ControlKind kind = ControlKind::kStaticText;
  const char* text = "";  // UTF-8
  QRect rect;             // dialog units
  bool disabled = false;
  bool hidden = false;
  TextAlign align = TextAlign::kLeft;  // static texts
  bool vertical = false;               // track bars
  bool multiLine = false;              // edits
  bool readOnly = false;               // edits
  bool verticalScrollBar = false;      // multi-line edits
  bool groupStart = false;             // radio buttons
  int fontPoints = 0;                  // 0: the dialog's font size
};

// A dialog: caption, client size in dialog units, the font the units derive from, the title-bar
// buttons, and the controls in tab order.
struct DialogTemplate {
  int id = 0;
  const char* caption = "";  // UTF-8
  QSize size;                // dialog units
  const char* fontFace = "MS Shell Dlg";
  int fontPoints = 8;
  bool minimiseBox = false;
  bool closeBox = true;
  bool taskBar = false;  // a window of its own on the task bar, not a dialog of another
  std::vector<ControlTemplate> controls;
  // The context the caption and the control texts are translated in; null: shown as written.
  const char* translationContext = nullptr;
  // Each control becomes a child of the innermost group box before it in the list whose
  // rectangle holds it, at the same place in the dialog: a screen reader then reads the group's
  // title with its controls.
  bool groupBoxesHoldTheirControls = false;
};

}  // namespace quellmark
