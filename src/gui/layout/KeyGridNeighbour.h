// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>

#include "layout/KeySlot.h"

namespace quellmark {

enum class ArrowKey { kLeft, kRight, kUp, kDown };

// Where an arrow key takes the focus from |from| in a key grid, by the rows the eye sees (the
// picture's rows and the Model grid's boxes; the Custom grid repeats them): Left and Right go
// to the next key of the same row that |usable| accepts, Up and Down to the usable key of the
// next row up or down that lies under the middle of |from|, or the one nearest to it. Nothing
// at a row's end or past the top and bottom rows.
std::optional<KeySlot> NeighbourKey(KeySlot from, ArrowKey arrow,
                                    const std::function<bool(KeySlot)>& usable);

}  // namespace quellmark
