// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/FocusFrameStyle.h"

#include <QAbstractButton>
#include <QPainter>
#include <QStyleOption>

#include "gui/FocusRing.h"
#include "res/LegendButton.h"

namespace quellmark {
namespace {

constexpr qreal kButtonRingRadius = 2;

}  // namespace

FocusFrameStyle::FocusFrameStyle(const QString& baseStyle) : QProxyStyle(baseStyle) {}

void FocusFrameStyle::drawControl(ControlElement element, const QStyleOption* option,
                                  QPainter* painter, const QWidget* widget) const {
  if (element == CE_ProgressBar && (option->state & State_HasFocus)) {
    // A bar takes the focus only to be read; styles draw no focus on one. The frame is in the
    // window's text colour: the highlight is the colour of the bar's fill.
    QProxyStyle::drawControl(element, option, painter, widget);
    PaintFocusRing(*painter, option->rect, option->palette.color(QPalette::WindowText),
                   kButtonRingRadius);
    return;
  }
  if (element != CE_PushButton || !(option->state & State_HasFocus)) {
    QProxyStyle::drawControl(element, option, painter, widget);
    return;
  }
  // The base style draws the button as if it had no focus, so that its own focus look, which
  // in Fusion is the default button's, does not appear; the frame below marks the focus.
  const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
  if (button == nullptr) {
    QProxyStyle::drawControl(element, option, painter, widget);
    return;
  }
  QStyleOptionButton unfocused = *button;
  unfocused.state &= ~(State_HasFocus | State_KeyboardFocusChange);
  QProxyStyle::drawControl(element, &unfocused, painter, widget);
  PaintFocusRing(*painter,
                 option->rect.adjusted(kPushButtonOutline, kPushButtonOutline, -kPushButtonOutline,
                                       -kPushButtonOutline),
                 option->palette.color(QPalette::Highlight), kButtonRingRadius);
}

void FocusFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const {
  // Check boxes and radio buttons ask for this around their text whenever they have the focus;
  // lists and the like keep the base style's.
  if (element != PE_FrameFocusRect || qobject_cast<const QAbstractButton*>(widget) == nullptr) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  // The base style's rectangle hugs the text; the frame goes a pixel further out where the
  // control has room, so that it does not touch the letters.
  const QRect around = option->rect.adjusted(-1, -1, 1, 1) & widget->rect();
  PaintFocusRing(*painter, around, option->palette.color(QPalette::Highlight), kButtonRingRadius);
}

}  // namespace quellmark
