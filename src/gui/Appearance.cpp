// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/Appearance.h"

#include <QApplication>
#include <QStyle>

#include "gui/FocusFrameStyle.h"

namespace quellmark {

// Compares the whole value, ignoring case and surrounding spaces: " Dark " matches, while "darker"
// and an empty value do not.
bool AsksForDarkPalette(const QString& value) {
  return value.trimmed().compare(QLatin1String("dark"), Qt::CaseInsensitive) == 0;
}

QPalette DarkPalette() {
  const QColor window(53, 53, 53);
  const QColor base(35, 35, 35);
  const QColor text(240, 240, 240);
  const QColor disabledText(127, 127, 127);
  const QColor highlight(42, 130, 218);
  QPalette palette;
  // Without a colour group, setColor fills the active, inactive and disabled groups alike, so the
  // disabled overrides further down have to come after these calls.
  palette.setColor(QPalette::Window, window);
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Base, base);
  palette.setColor(QPalette::AlternateBase, window);
  palette.setColor(QPalette::ToolTipBase, base);
  palette.setColor(QPalette::ToolTipText, text);
  palette.setColor(QPalette::PlaceholderText, disabledText);
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::Button, window);
  palette.setColor(QPalette::ButtonText, text);
  palette.setColor(QPalette::BrightText, QColor(255, 85, 85));
  // The bevel shades are percentages of the window grey and follow it when it changes: 53 becomes
  // about 79 with lighter(150) and about 35 with darker(150).
  palette.setColor(QPalette::Light, window.lighter(150));
  palette.setColor(QPalette::Midlight, window.lighter(125));
  palette.setColor(QPalette::Mid, window.darker(125));
  palette.setColor(QPalette::Dark, window.darker(150));
  palette.setColor(QPalette::Shadow, Qt::black);
  palette.setColor(QPalette::Highlight, highlight);
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::Link, highlight.lighter(120));
  palette.setColor(QPalette::LinkVisited, highlight.lighter(140));
  for (const QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText})
    palette.setColor(QPalette::Disabled, role, disabledText);
  // A selection in a disabled control gets a dull grey, about 68, instead of the blue highlight,
  // just enough above the window's 53 to be seen.
  palette.setColor(QPalette::Disabled, QPalette::Highlight, window.lighter(130));
  return palette;
}

void SetUpAppearance(bool dark) {
  // The style is made anew from its name: the application owns the one it has and deletes it
  // when another is set.
  const QString base = dark ? QStringLiteral("Fusion") : QApplication::style()->name();
  // The application takes ownership of the new style, so nothing here deletes it.
  QApplication::setStyle(new FocusFrameStyle(base));
  if (dark) QApplication::setPalette(DarkPalette());
}

}  // namespace quellmark
