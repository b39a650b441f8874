// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The link reaching up into the transfers: the check must refuse this.
#include "device/DeviceReport.h"
#include "update/ImageChecksums.h"
