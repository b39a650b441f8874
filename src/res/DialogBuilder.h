// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

#include "res/DialogTemplate.h"

class QDialog;

namespace quellmark {

// The object name of the widget made for control |id|: the id in decimal.
QString ControlName(int id);

// Turns |dialogTemplate| into |dialog|: caption, dialog font, fixed client size, title-bar
// buttons, and one child widget per control at its place, converted from dialog units with the
// dialog font's base units. Each widget's objectName is its control id (none for id -1).
void BuildDialog(QDialog& dialog, const DialogTemplate& dialogTemplate);

// The widget that BuildDialog made for control |id| in |dialog|, or null: a child of the dialog
// or of a group box or panel inside it, never of another window. Direct children come first.
QWidget* FindControlWidget(const QWidget& dialog, int id);

// The font a template names; "MS Shell Dlg" falls back to a metric-compatible sans serif.
QFont DialogFont(const DialogTemplate& dialogTemplate);

// The widget that BuildDialog made for control |id|, or null; also after the dialog has put it
// into a panel of its own. The dialog's direct children are searched first.
template <class Widget = QWidget>
Widget* FindControl(const QWidget& dialog, int id) {
  return dynamic_cast<Widget*>(FindControlWidget(dialog, id));
}

}  // namespace quellmark
