// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

// Diagnostics of the program and its main window.
Q_DECLARE_LOGGING_CATEGORY(lcApp)
