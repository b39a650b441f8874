// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/LegendButton.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

#include "res/SelectedKeyColours.h"

namespace quellmark {
namespace {

// The style draws the legend into its contents rectangle, inside the button's outline; the
// focus frame, 2 pixels wide, runs just inside that outline, and the legend keeps clear of it.
constexpr int kFocusFrameAllowance = 2;

bool Fits(const QFont& font, const QString& text, QSize box, int flags) {
  const QFontMetricsF metrics(font);
  const QRectF needed = metrics.boundingRect(QRectF(0, 0, box.width(), box.height()), flags, text);
  return needed.width() <= box.width() && needed.height() <= box.height();
}

}  // namespace

QFont FitFontToBox(const QFont& font, const QString& text, QSize box, int flags,
                   int smallestPixels) {
  if (text.isEmpty() || Fits(font, text, box, flags)) return font;
  QFont smaller = font;
  // Whole pixels from the font's own size down: few steps, and every size is a crisp one.
  for (int pixels = QFontInfo(font).pixelSize() - 1; pixels >= smallestPixels; --pixels) {
    smaller.setPixelSize(pixels);
    if (Fits(smaller, text, box, flags)) return smaller;
  }
  smaller.setPixelSize(std::max(1, smallestPixels));
  return smaller;
}

LegendButton::LegendButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

QFont LegendButton::LegendFont() const {
  QStyleOptionButton option;
  initStyleOption(&option);
  const QRect contents = style()
                             ->subElementRect(QStyle::SE_PushButtonContents, &option, this)
                             .adjusted(kFocusFrameAllowance, kFocusFrameAllowance,
                                       -kFocusFrameAllowance, -kFocusFrameAllowance);
  if (text() != fittedText_ || contents.size() != fittedBox_ || font() != fittedFrom_) {
    fittedText_ = text();
    fittedBox_ = contents.size();
    fittedFrom_ = font();
    fitted_ = FitFontToBox(font(), text(), contents.size(), Qt::AlignCenter | Qt::TextShowMnemonic);
  }
  return fitted_;
}

void LegendButton::SetSelectionShown(bool on) {
  selectionShown_ = on;
  update();
}

void LegendButton::PaintSelected(QStylePainter& painter, const QStyleOptionButton& option) const {
  // Styles draw a checked button in a face of their own, some barely darker, some dithered, and
  // lighten a dark face; the selected key's face is painted here, inside the style's outline and
  // focus frame, under the legend.
  QStyleOptionButton frame = option;
  frame.text.clear();
  if (!isDown()) frame.state &= ~(QStyle::State_On | QStyle::State_Sunken);
  painter.drawControl(QStyle::CE_PushButton, frame);
  const SelectedKeyColours colours = SelectedKeyColoursFor(
      option.palette.color(QPalette::Button), option.palette.color(QPalette::Highlight));
  constexpr int kInset = kPushButtonOutline + kFocusFrameAllowance;
  painter.fillRect(rect().adjusted(kInset, kInset, -kInset, -kInset), colours.face);
  QStyleOptionButton label = option;
  label.palette.setColor(QPalette::ButtonText, colours.text);
  painter.setFont(LegendFont());
  painter.drawControl(QStyle::CE_PushButtonLabel, label);
}

void LegendButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  if (selectionShown_ && isChecked()) {
    PaintSelected(painter, option);
    return;
  }
  // The style draws the label in the painter's font.
  painter.setFont(LegendFont());
  painter.drawControl(QStyle::CE_PushButton, option);
}

}  // namespace quellmark
