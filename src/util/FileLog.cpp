// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/FileLog.h"

// Defines the logging category for messages about this program's files.
Q_LOGGING_CATEGORY(lcFiles, "quellmark.files")
