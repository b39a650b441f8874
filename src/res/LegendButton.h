// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QPushButton>
#include <QSize>
#include <QString>

class QStyleOptionButton;
class QStylePainter;

namespace quellmark {

// Fusion and most styles draw a push button's 1-pixel outline along its edge; the focus frame
// runs just inside it, and a legend keeps clear of both.
inline constexpr int kPushButtonOutline = 1;

// The largest font no bigger than |font| (down to |smallestPixels|) in which |text|, laid out
// with |flags| as a button draws it, fits into |box|. Key legends have up to three lines on a
// key two and a half lines high, so they shrink rather than be cut off.
QFont FitFontToBox(const QFont& font, const QString& text, QSize box, int flags,
                   int smallestPixels = 6);

// A push-like key button whose legend is drawn in a font small enough to fit inside its frame.
class LegendButton : public QPushButton {
  Q_OBJECT

 public:
  explicit LegendButton(const QString& text, QWidget* parent = nullptr);

  // The font the legend is drawn in at the button's present size.
  QFont LegendFont() const;

  // While checked, the key's face and legend take the colours of SelectedKeyColoursFor, so the
  // one selected key of a grid stands out from the others in any palette and style; off, the
  // style's own checked look.
  void SetSelectionShown(bool on);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void PaintSelected(QStylePainter& painter, const QStyleOptionButton& option) const;

  // One legend, one size: the fit is measured again only when either changes.
  mutable QString fittedText_;
  mutable QSize fittedBox_;
  mutable QFont fittedFrom_;
  mutable QFont fitted_;
  bool selectionShown_ = false;
};

}  // namespace quellmark
