// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPalette>

namespace quellmark {

// The WCAG contrast ratio of two opaque colours: 1 (none) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// The contrast the selected key's face keeps from the palette's button face. Styles paint the
// other keys a little lighter or darker than that (Fusion lightens a dark face by a fifth), so
// this leaves room for at least 3:1 against what they paint.
inline constexpr double kSelectedKeyContrast = 4.5;

struct SelectedKeyColours {
  QColor face;
  QColor text;
};

// The face and legend colours of the one selected key of a grid: the palette's highlight,
// darkened on a light button face or lightened on a dark one until it stands out from the face
// of the other keys by kSelectedKeyContrast, and black or white text, whichever reads better
// on it.
SelectedKeyColours SelectedKeyColoursFor(const QColor& buttonFace, const QColor& highlight);

}  // namespace quellmark
