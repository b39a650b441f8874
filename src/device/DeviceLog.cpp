// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/DeviceLog.h"

// Defines the logging category that the device code's diagnostics go through.
Q_LOGGING_CATEGORY(lcDevice, "quellmark.device")
