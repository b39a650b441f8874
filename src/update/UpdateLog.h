// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

// Diagnostics of firmware transfers, version readouts and layout uploads.
Q_DECLARE_LOGGING_CATEGORY(lcUpdate)
