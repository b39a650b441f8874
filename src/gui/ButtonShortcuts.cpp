// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/ButtonShortcuts.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeySequence>

#include "res/DialogBuilder.h"

namespace quellmark {

void GiveButtonShortcuts(QWidget& window, std::span<const ButtonShortcut> shortcuts) {
  for (const ButtonShortcut& shortcut : shortcuts) {
    auto* button = FindControl<QAbstractButton>(window, shortcut.controlId);
    if (button == nullptr) continue;
    // A button's shortcut is otherwise its caption's mnemonic, an underlined letter; set apart
    // from the caption, it leaves the caption as it is.
    button->setShortcut(QKeySequence::fromString(
        QCoreApplication::translate("ButtonShortcut", shortcut.keys.text, shortcut.keys.button),
        QKeySequence::PortableText));
  }
}

}  // namespace quellmark
