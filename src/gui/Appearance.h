// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPalette>
#include <QString>

namespace quellmark {

// The environment variable that asks for the dark palette ("dark"); without it the program
// takes the desktop's palette, as Qt's platform theme reports it.
inline constexpr char kColourSchemeVariable[] = "QUELLMARK_COLOUR_SCHEME";

// Whether |value| of kColourSchemeVariable asks for the dark palette.
bool AsksForDarkPalette(const QString& value);

// Light text on dark grey, for the Fusion style: every role a window of this program uses.
QPalette DarkPalette();

// Installs the program's look on the application: the desktop's style with a visible keyboard
// focus on every button, or with |dark| the Fusion style in DarkPalette(). Call after the
// QApplication exists and before the first window is made.
void SetUpAppearance(bool dark);

}  // namespace quellmark
