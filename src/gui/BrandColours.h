// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

namespace quellmark {

// The program's colours, shared by the gauge, the flat buttons and the limit labels.
inline const QColor kBrandCyan{0, 188, 212};
inline const QColor kCaptionGrey{141, 141, 141};
inline const QColor kResetRed{213, 0, 0};
inline const QColor kInactiveGrey{204, 204, 204};
inline const QColor kGaugeTrack{192, 192, 192, 68};
inline const QColor kButtonText{255, 255, 255};
// |red| for text on |background| where it reads, a light red where the background is dark.
inline QColor ReadableRed(const QColor& red, const QColor& background) {
  return background.lightness() >= 128 ? red : QColor(255, 110, 110);
}
// The focus frame on a flat button: dark enough to stand out on the red and the cyan face.
inline const QColor kFlatButtonFocus{33, 33, 33};

}  // namespace quellmark
