// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

class QWidget;

namespace quellmark {

// One button's Alt+letter shortcut: its control id and its keys as a text to translate (in the
// context "ButtonShortcut", with the button's English name as the disambiguation), so that each
// language picks a letter of its own caption. QT_TRANSLATE_NOOP3 writes |keys|.
struct ButtonShortcut {
  struct Keys {
    const char* text;
    const char* button;
  };
  int controlId;
  Keys keys;
};

// Gives the buttons of |window| their shortcuts without touching a caption: nothing new is
// drawn, a shortcut clicks its button, and a screen reader reads it as the button's key binding.
// A control that is not there is passed over.
void GiveButtonShortcuts(QWidget& window, std::span<const ButtonShortcut> shortcuts);

}  // namespace quellmark
