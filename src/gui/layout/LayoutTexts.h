// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <span>

#include "layout/AssignmentPacking.h"

namespace quellmark {

// The layout layer's sentences as the layout dialog shows them, in the user's language. The layer
// links no translation; these build each sentence from its results. Without a translation each
// text is exactly the layer's own English; numbers and names are never translated.

// DescribePackResult's sentence: why the keys could not be packed; empty for a successful pack.
QString PackResultText(const PackResult& result);

// What is wrong with a layout configuration file, as ReadLayoutDocument's reason says it ("a; b"):
// |bytes| and |fileSize| as for ReadLayoutFile, read under |layout|. Empty for a sound file.
QString LayoutFileProblemsText(std::span<const std::uint8_t> bytes, int layout,
                               std::size_t fileSize);

}  // namespace quellmark
