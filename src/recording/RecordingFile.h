// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <variant>

#include "recording/RecordingFormat.h"

namespace quellmark {

// Reads the recording at |path| for a replay. Only a regular file is read, opened without
// blocking (a FIFO without a writer must not hold the program), and as a stream within the
// recording's limits, so that a device or a huge file is refused at once. A file that cannot be
// read at all gives line 0 with the reason.
std::variant<Recording, RecordingError> ReadRecordingFile(const std::string& path);

}  // namespace quellmark
