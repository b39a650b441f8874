// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

// Diagnostics of the device link and its commands.
Q_DECLARE_LOGGING_CATEGORY(lcDevice)
