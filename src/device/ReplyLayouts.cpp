// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/ReplyLayouts.h"

#include <algorithm>
#include <span>

#include "device/CommandCodes.h"

namespace quellmark {

// The report starts zeroed, so the byte after the status and any data a builder does not set go
// out as zero.
DeviceReport BuildReply(std::uint8_t type, std::uint8_t status) {
  DeviceReport reply{};
  SetByte(reply, kReportIdField, kReportId);
  SetByte(reply, ReplyLayout::kType, type);
  SetByte(reply, ReplyLayout::kStatus, status);
  return reply;
}

DeviceReport BuildCounterReply(std::int32_t count) {
  DeviceReport reply = BuildReply(CodeOf(Command::kReadCounter), kStatusAccepted);
  // The casts keep the bit pattern, so a negative count survives: -1 travels as FF FF FF FF and
  // ParseCounterReply turns it back into -1.
  SetUint32(reply, CounterReplyLayout::kCount, static_cast<std::uint32_t>(count));
  return reply;
}

bool IsCounterReply(const DeviceReport& reply) {
  return ReplyTypeOf(reply) == CodeOf(Command::kReadCounter);
}

// Does not look at the type; the result means something only when IsCounterReply holds for the
// same report.
std::int32_t ParseCounterReply(const DeviceReport& reply) {
  return static_cast<std::int32_t>(Uint32Of(reply, CounterReplyLayout::kCount));
}

DeviceReport BuildReadinessReply(bool ready) {
  DeviceReport reply = BuildReply(CodeOf(Command::kReadiness), kStatusAccepted);
  SetByte(reply, ReadinessReplyLayout::kReady, ready ? 1 : 0);
  return reply;
}

bool ParseReadinessReply(const DeviceReport& reply) {
  return ByteOf(reply, ReadinessReplyLayout::kReady) != 0;
}

// Both replies carry the same type and status and nothing that numbers them, so the order they are
// sent and read in is all that tells the parts apart.
std::array<DeviceReport, 2> BuildVersionReplies(const VersionBytes& versions) {
  std::array<DeviceReport, 2> replies{BuildReply(CodeOf(Command::kVersions), kStatusAccepted),
                                      BuildReply(CodeOf(Command::kVersions), kStatusAccepted)};
  const std::span<const std::uint8_t> all(versions);
  SetBytes(replies[0], VersionReplyLayout::kFirstPart,
           all.first(VersionReplyLayout::kFirstPart.size));
  // The remaining 16 - 13 = 3 bytes land at offsets 4 to 6 of the second reply; the rest of it
  // stays zero.
  SetBytes(replies[1], VersionReplyLayout::kSecondPart,
           all.subspan(VersionReplyLayout::kFirstPart.size));
  return replies;
}

// The replies must be passed in the order they arrived; swapped ones are not noticed.
VersionBytes ParseVersionReplies(const DeviceReport& first, const DeviceReport& second) {
  VersionBytes versions{};
  const std::span<const std::uint8_t> firstPart = BytesOf(first, VersionReplyLayout::kFirstPart);
  const std::span<const std::uint8_t> secondPart = BytesOf(second, VersionReplyLayout::kSecondPart);
  // The inner copy runs first and returns the position after byte 12, where the outer one goes on
  // with bytes 13 to 15.
  std::ranges::copy(secondPart, std::ranges::copy(firstPart, versions.begin()).out);
  return versions;
}

}  // namespace quellmark
