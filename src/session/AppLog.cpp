// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/AppLog.h"

// Defines the category that Qt's logging rules address as quellmark.app.
Q_LOGGING_CATEGORY(lcApp, "quellmark.app")
