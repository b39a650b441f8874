// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/ReplyLayouts.h"

#include <algorithm>

#include "device/CommandCodes.h"
#include "device/CommandReport.h"

namespace quellmark {
namespace {

constexpr std::size_t kDataOffset = 4;
constexpr std::size_t kFirstVersionReplyBytes = kReportSize - kDataOffset;  // 13

DeviceReport AcceptedReply(Command type) {
  DeviceReport reply{};
  reply[0] = kReportId;
  reply[1] = CodeOf(type);
  reply[2] = kStatusAccepted;
  return reply;
}

}  // namespace

DeviceReport BuildCounterReply(std::int32_t count) {
  DeviceReport reply = AcceptedReply(Command::kReadCounter);
  PutLittleEndian32(reply, kDataOffset, static_cast<std::uint32_t>(count));
  return reply;
}

bool IsCounterReply(const DeviceReport& reply) {
  return reply[1] == CodeOf(Command::kReadCounter);
}

std::int32_t ParseCounterReply(const DeviceReport& reply) {
  return static_cast<std::int32_t>(GetLittleEndian32(reply, kDataOffset));
}

DeviceReport BuildReadinessReply(bool ready) {
  DeviceReport reply = AcceptedReply(Command::kReadiness);
  reply[kDataOffset] = ready ? 1 : 0;
  return reply;
}

bool ParseReadinessReply(const DeviceReport& reply) {
  return reply[kDataOffset] != 0;
}

std::array<DeviceReport, 2> BuildVersionReplies(const VersionBytes& versions) {
  std::array<DeviceReport, 2> replies{AcceptedReply(Command::kVersions),
                                      AcceptedReply(Command::kVersions)};
  std::copy_n(versions.begin(), kFirstVersionReplyBytes, replies[0].begin() + kDataOffset);
  std::copy(versions.begin() + kFirstVersionReplyBytes, versions.end(),
            replies[1].begin() + kDataOffset);
  return replies;
}

VersionBytes ParseVersionReplies(const DeviceReport& first, const DeviceReport& second) {
  VersionBytes versions{};
  std::copy_n(first.begin() + kDataOffset, kFirstVersionReplyBytes, versions.begin());
  std::copy_n(second.begin() + kDataOffset, versions.size() - kFirstVersionReplyBytes,
              versions.begin() + kFirstVersionReplyBytes);
  return versions;
}

}  // namespace quellmark
