// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The transfers using the link below them: allowed.
#include "device/DeviceLink.h"
