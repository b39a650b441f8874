// SPDX-License-Identifier: GPL-3.0-or-later
#include "virtual/ReplayRules.h"

#include <algorithm>

#include "device/CommandCodes.h"
#include "device/CommandReport.h"
#include "device/ReplyLayouts.h"

namespace quellmark {
namespace {

// Entries that record a step of the program itself, as against what the keyboard did. AnswerAfter
// stops at the first of them, so a reply is not credited to a report sent before an intervening
// step.
bool IsProgramSide(RecordedKind kind) {
  return kind == RecordedKind::kSent || kind == RecordedKind::kOpen || kind == RecordedKind::kClose;
}

DeviceReport ToReport(const std::vector<std::uint8_t>& bytes) {
  DeviceReport report{};
  // A short recording entry keeps zeros in its tail and a long one is cut at kReportSize, so
  // either gives a full report to parse.
  std::copy_n(bytes.begin(), std::min(bytes.size(), kReportSize), report.begin());
  return report;
}

// The status of the first reply after entry |index| (before the program's next step) that
// satisfies |answers|; nullopt when there is none. A recorded reply too short to carry a
// status answers nothing.
template <typename Answers>
std::optional<std::uint8_t> AnswerAfter(const std::vector<RecordedEntry>& entries,
                                        std::size_t index, Answers answers) {
  for (std::size_t i = index + 1; i < entries.size() && !IsProgramSide(entries[i].kind); ++i) {
    const std::vector<std::uint8_t>& bytes = entries[i].bytes;
    if (entries[i].kind != RecordedKind::kReceived || bytes.size() < ReplyLayout::kStatus.end())
      continue;
    const DeviceReport reply = ToReport(bytes);
    if (answers(reply)) return ReplyStatusOf(reply);
  }
  return std::nullopt;
}

// The bytes of an image header that are no sum: ID, code and length, and the zeros after the
// sums.
constexpr ReportField kHeaderBeforeSums{0, ImageHeaderLayout::kByteSum.offset};
constexpr ReportField kHeaderAfterSums =
    Between(ImageHeaderLayout::kWordSum, ImageHeaderLayout::kChecksum);

}  // namespace

// Walks the recording once as a state machine: an accepted header leads to data, a full block to
// its check, and an accepted check to the next block or, after the last one, back to commands. The
// replies recorded behind a header or check decide the step, so after a refusal the next sent
// report is read as a command.
std::vector<ReportRole> ClassifySentReports(const std::vector<RecordedEntry>& entries) {
  std::vector<ReportRole> roles(entries.size());
  enum class State { kCommand, kData, kBlockCheck } state = State::kCommand;
  std::uint8_t command = 0;
  std::size_t length = 0;
  std::size_t offset = 0;
  std::size_t blockStart = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const RecordedEntry& entry = entries[i];
    if (entry.kind == RecordedKind::kOpen || entry.kind == RecordedKind::kClose ||
        entry.kind == RecordedKind::kUnplug) {
      state = State::kCommand;  // an image does not go on over another connection
      continue;
    }
    if (entry.kind != RecordedKind::kSent) continue;
    ReportRole& role = roles[i];
    role.imageLength = length;
    switch (state) {
      case State::kData: {
        role.kind = ReportRole::Kind::kImageData;
        role.start = offset;
        // The last report may carry less than a full payload: with length 100 and offset 90, at
        // most 10 bytes count, and start 90 and end 100 tell Check where the padding begins.
        offset += std::min(kImageBytesPerReport, length - offset);
        role.end = offset;
        if (offset == blockStart + ImageBlockSizeAt(blockStart, length)) state = State::kBlockCheck;
        break;
      }
      case State::kBlockCheck: {
        role.kind = ReportRole::Kind::kBlockCheck;
        role.start = blockStart;
        role.end = offset;
        // Replies of another type or status are passed over here, so an unrelated reply recorded
        // in between does not decide the block's fate.
        const auto status = AnswerAfter(entries, i, [&](const DeviceReport& reply) {
          return ReplyTypeOf(reply) == command && (ReplyStatusOf(reply) == kStatusAccepted ||
                                                   ReplyStatusOf(reply) == kStatusRejected);
        });
        // Set first as the default: a rejected or unanswered check, and the check of the last
        // block, all end the image.
        state = State::kCommand;
        if (status == kStatusAccepted && offset < length) {
          blockStart = offset;
          state = State::kData;
        }
        break;
      }
      case State::kCommand: {
        const std::optional<ImageHeader> header = ParseImageHeader(ToReport(entry.bytes));
        if (!header) break;
        role.kind = ReportRole::Kind::kImageHeader;
        role.imageLength = header->length;
        const auto status = AnswerAfter(
            entries, i, [](const DeviceReport& reply) { return ReportIdOf(reply) == kReportId; });
        // A header announcing length 0 keeps its role but has no data to follow, so the state
        // stays at commands.
        if (status == kStatusAccepted && header->length > 0) {
          command = CodeOf(header->command);
          length = header->length;
          offset = blockStart = 0;
          state = State::kData;
        }
        break;
      }
    }
  }
  return roles;
}

// Depends on the reports before this one, so it must see each sent report once and in order. A
// case that returns has decided by the rules; one that breaks falls through to the literal
// comparison at the end.
std::optional<std::string> ReplayComparator::Check(const ReportRole& role,
                                                   const DeviceReport& expected,
                                                   const DeviceReport& sent) {
  using Kind = ReportRole::Kind;
  const bool literal = sent == expected;
  switch (role.kind) {
    case Kind::kLiteral:
      break;
    case Kind::kImageHeader: {
      image_.clear();
      otherImage_ = false;
      // An identical header leaves otherImage_ false, which holds the data and block checks after
      // it to the recorded bytes.
      if (literal) return std::nullopt;
      // Rule 1: only the sums (and so the checksum byte) may be the program's own.
      if (!SameField(sent, expected, kHeaderBeforeSums) ||
          !SameField(sent, expected, kHeaderAfterSums))
        break;
      if (ByteOf(sent, ImageHeaderLayout::kChecksum) != ReportChecksum(sent))
        return "the image header's checksum byte is not the sum of its bytes 0..15";
      otherImage_ = true;
      // The result is used without a test, so the comparisons with the recorded header and the
      // checksum test must come before it.
      announced_ = ParseImageHeader(sent)->sums;
      return std::nullopt;
    }
    case Kind::kImageData: {
      const auto payload = ImageDataPayload(sent);
      // Collected even when the report equals the recorded one, because the sums are computed over
      // the whole block and image. Padding past role.end is left out.
      image_.insert(image_.end(), payload.begin(),
                    payload.begin() + static_cast<std::ptrdiff_t>(role.end - role.start));
      if (!otherImage_) break;
      // Rule 2.
      if (!SameField(sent, expected, kReportIdField)) break;
      if (std::any_of(payload.begin() + static_cast<std::ptrdiff_t>(role.end - role.start),
                      payload.end(), [](std::uint8_t byte) { return byte != 0; }))
        return "the last data report of the image has bytes past the image's end";
      return std::nullopt;
    }
    case Kind::kBlockCheck: {
      if (!otherImage_) break;
      // Rule 3.
      if (!SameField(sent, expected, kReportIdField) ||
          !SameField(sent, expected, BlockCheckLayout::kZeros))
        break;
      // Both ends are clamped to the bytes held, so the span stays inside image_: for a block 60
      // to 100 with 80 bytes held it covers 60 to 80, with 50 held it is empty.
      const std::size_t end = std::min(role.end, image_.size());
      const std::size_t start = std::min(role.start, end);
      const ImageSums block =
          ComputeImageSums(std::span<const std::uint8_t>(image_.data() + start, end - start));
      if (ParseBlockCheck(sent) != block)
        return "the block check's sums are not those of the block sent";
      // Correct block checks do not prove the header right, so the whole image is summed once its
      // last block is checked.
      if (role.end == role.imageLength && ComputeImageSums(image_) != announced_)
        return "the image sent does not have the sums its header announced";
      return std::nullopt;
    }
  }
  if (literal) return std::nullopt;
  return "the report differs from the recording";
}

}  // namespace quellmark
