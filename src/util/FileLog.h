// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

// Diagnostics of the files this program writes and cleans up after.
Q_DECLARE_LOGGING_CATEGORY(lcFiles)
