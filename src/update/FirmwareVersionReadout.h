#pragma once

#include <functional>
#include <optional>
#include <stop_token>

#include "device/DeviceLink.h"
#include "device/ReplySink.h"
#include "update/ReadoutTimings.h"
#include "update/VersionRecord.h"

namespace quellmark {

// Polls the keyboard's readiness every pollInterval until it answers ready (status 1, byte 4
// non-zero), calls |onReady|, then requests the versions and builds the record from the two
// version replies (whatever arrived: an all-zero or repeated reply when one is missing).
// Each readiness query is one exchange, the request and its two replies another, so the
// keep-alive may run between them but never inside. While the keyboard is not connected it
// logs "Can't find device!" and keeps polling. Every reply also reaches |sink|.
// Returns nullopt as soon as |stop| is requested (also in the middle of a wait); |onReady| is
// then not called if it had not been yet.
std::optional<VersionRecord> ReadFirmwareVersions(DeviceLink& link, ReplySink& sink,
                                                  std::stop_token stop,
                                                  std::function<void()> onReady = {},
                                                  ReadoutTimings timings = {});

}  // namespace quellmark
