// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

namespace quellmark {

// The desktop's style with a keyboard focus that can always be seen. Styles such as Fusion
// show the focus only after Tab has been pressed in the window, and on a push button in the
// same outline as the default button; Space then presses a button the user cannot make out.
// Here every button, check box and radio button that has the focus shows a frame in the
// palette's highlight colour inside its outline, however the focus got there, and the default
// button keeps its own, different look. A progress bar that has the focus is framed too.
class FocusFrameStyle : public QProxyStyle {
  Q_OBJECT

 public:
  // |baseStyle|: a style name known to QStyleFactory, such as "Fusion".
  explicit FocusFrameStyle(const QString& baseStyle);

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};

}  // namespace quellmark
