// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/UpdateLog.h"

// Defines the logging category that transfer code writes its warnings to.
Q_LOGGING_CATEGORY(lcUpdate, "quellmark.update")
