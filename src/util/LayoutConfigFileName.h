// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quellmark {

// The file the layout configuration is written to before it is sent, and read back from by
// "Use last config".
inline constexpr const char* kLayoutConfigFileName = "layout_config.bin";

}  // namespace quellmark
