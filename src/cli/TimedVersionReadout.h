#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "device/DeviceLink.h"
#include "update/ReadoutTimings.h"
#include "update/VersionRecord.h"

namespace quellmark::cli {

// How long the command line waits for the keyboard to report ready, unless told otherwise.
inline constexpr double kDefaultReadyTimeoutSeconds = 10.0;

// The firmware version readout, given up when the keyboard has not reported ready within
// |limit|: nullopt then.
std::optional<VersionRecord> ReadVersionsWithin(DeviceLink& link,
                                                std::chrono::duration<double> limit,
                                                ReadoutTimings timings = {});

// Why a readout within |limit| on |link| gave up, in one line.
std::string DescribeNotReady(const DeviceLink& link, std::chrono::duration<double> limit);

}  // namespace quellmark::cli
