#pragma once

// The transfers using the link below them: allowed.
#include "device/DeviceLink.h"
