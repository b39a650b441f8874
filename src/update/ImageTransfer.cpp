// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/ImageTransfer.h"

#include <QString>
#include <array>
#include <chrono>
#include <limits>

#include "device/DeviceCommands.h"
#include "device/DeviceLog.h"
#include "device/ReplyLayouts.h"
#include "update/ImageFraming.h"
#include "update/UpdateLog.h"

namespace quellmark {
namespace {

using Clock = std::chrono::steady_clock;

// One transfer under way: the exchange it holds and what it has done so far.
class Transfer {
 public:
  Transfer(DeviceLink::Exchange& exchange, Command command, const std::stop_token& stop)
      : exchange_(exchange), command_(command), stop_(stop) {}

  // Sends |report|; nullopt when it went out, else why the transfer ends.
  std::optional<EndCause> Send(const DeviceReport& report) {
    if (stop_.stop_requested()) return Outcome::kStopped;
    if (!exchange_.IsConnected()) {
      qCWarning(lcDevice, "Can't find device!");
      return Outcome::kConnectionLost;
    }
    if (exchange_.SendReport(report) == Outcome::kDone) return std::nullopt;
    return Gone() ? Outcome::kConnectionLost : Outcome::kNotSent;
  }

  // Waits until the keyboard accepts or rejects the block just checked. Only an answer of the
  // header's type with status 1 or 2 counts; anything else is waited past, up to |limit|.
  std::optional<EndCause> AwaitBlockAnswer(std::chrono::milliseconds limit) {
    const Clock::time_point deadline = Clock::now() + limit;
    for (;;) {
      const ReplyOrOutcome answer = exchange_.WaitReply(CodeOf(command_), stop_);
      if (stop_.stop_requested()) return Outcome::kStopped;
      if (Gone()) return Outcome::kConnectionLost;
      if (answer.HasReply() && ReplyTypeOf(answer.reply()) == CodeOf(command_)) {
        if (answer.status() == kStatusAccepted) return std::nullopt;
        if (answer.status() == kStatusRejected) return TransferFault::kBlockRejected;
      }
      if (Clock::now() >= deadline) return Outcome::kNoReply;
    }
  }

 private:
  bool Gone() const { return !exchange_.IsConnected() || !exchange_.link().IsOpen(); }

  DeviceLink::Exchange& exchange_;
  const Command command_;
  const std::stop_token& stop_;
};

// The end of a transfer whose header exchange failed while the keyboard stayed connected: the
// exchange's own outcome, with what came in place of the acceptance noted in |outcome|.
Outcome HeaderEnd(const ExchangeResult& answer, TransferOutcome& outcome) {
  switch (answer.outcome) {
    case Outcome::kNoReply:
      outcome.headerWait = answer.wait;
      break;
    case Outcome::kForeignReply:
      outcome.reportId = static_cast<std::uint8_t>(answer.status);
      break;
    case Outcome::kRefused:
      outcome.status = answer.status;
      break;
    case Outcome::kStopped:
    case Outcome::kNotSent:
      break;
    default:
      return Outcome::kConnectionLost;
  }
  return answer.outcome;
}

// Reads exactly |buffer.size()| bytes; a shorter image means that it changed since it was summed.
Status ReadExactly(ImageSource& image, std::span<std::uint8_t> buffer) {
  const Result<std::size_t> count = image.Read(buffer);
  if (!count) return Failed{count.error()};
  if (*count != buffer.size()) return Failed{"the image became shorter while it was sent"};
  return Status::Ok();
}

// The length and sums of the whole image, read once from its start.
Result<ImageHeader> MeasureImage(ImageSource& image, Command command) {
  if (Status rewound = image.Rewind(); !rewound) return Failed{rewound.error()};
  ImageHeader header{command, 0, {}};
  std::array<std::uint8_t, 4096> chunk;
  std::uint64_t length = 0;
  for (;;) {
    const Result<std::size_t> count = image.Read(chunk);
    if (!count) return Failed{count.error()};
    if (*count == 0) break;
    AddToImageSums(header.sums, std::span(chunk).first(*count), length);
    length += *count;
    if (length > std::numeric_limits<std::uint32_t>::max())
      return Failed{"the image is larger than 4 GiB"};
  }
  header.length = static_cast<std::uint32_t>(length);
  return header;
}

}  // namespace

TransferOutcome TransferImage(DeviceLink& link, Command headerCommand, ImageSource& image,
                              const TransferProgress& progress, std::stop_token stop,
                              TransferTimings timings) {
  TransferOutcome outcome;
  auto end = [&](EndCause why) {
    outcome.cause = why;
    if (why != Outcome::kDone) {
      qCInfo(lcUpdate).noquote() << "Transfer ended:"
                                 << QString::fromStdString(DescribeOutcome(outcome).English());
    }
    return outcome;
  };

  const Result<ImageHeader> header = MeasureImage(image, headerCommand);
  if (!header) {
    outcome.detail = header.error();
    return end(TransferFault::kFileUnreadable);
  }
  if (const Status rewound = image.Rewind(); !rewound) {
    outcome.detail = rewound.error();
    return end(TransferFault::kFileUnreadable);
  }
  outcome.where.imageLength = header->length;
  if (stop.stop_requested()) return end(Outcome::kStopped);

  DeviceLink::Exchange exchange = link.BeginExchange();
  if (!exchange.IsConnected()) {
    qCWarning(lcDevice, "Can't find device!");
    return end(Outcome::kNotFound);
  }
  Transfer transfer(exchange, headerCommand, stop);

  // Header exchange: one reply wait, status 1 or nothing happens.
  outcome.where.phase = EndPhase::kHeader;
  exchange.ClearInReport();
  const ExchangeResult headerAnswer =
      SimpleExchange(exchange, BuildImageHeader(*header), std::nullopt, stop);
  if (stop.stop_requested()) return end(Outcome::kStopped);
  if (!headerAnswer) {
    if (!exchange.IsConnected() || !link.IsOpen()) return end(Outcome::kConnectionLost);
    return end(HeaderEnd(headerAnswer, outcome));
  }
  if (header->length == 0) return end(TransferFault::kEmptyImage);

  std::array<std::uint8_t, kImageBlockSize> block;
  for (std::size_t offset = 0; offset < header->length;) {
    const std::size_t blockSize = ImageBlockSizeAt(offset, header->length);
    outcome.where.phase = EndPhase::kData;
    outcome.where.block = static_cast<int>(offset / kImageBlockSize);
    const std::span<std::uint8_t> blockBytes = std::span(block).first(blockSize);
    if (const Status read = ReadExactly(image, blockBytes); !read) {
      outcome.detail = read.error();
      return end(TransferFault::kFileUnreadable);
    }

    for (std::size_t sent = 0; sent < blockSize; sent += kImageBytesPerReport) {
      const std::size_t pieceSize = std::min(kImageBytesPerReport, blockSize - sent);
      const std::optional<DeviceReport> report =
          BuildImageDataReport(blockBytes.subspan(sent, pieceSize));
      if (auto failed = transfer.Send(*report)) return end(*failed);
      outcome.where.bytesSent += pieceSize;
      if (progress) progress(outcome.where.bytesSent, header->length);
    }

    // An answer that came before this check must never be taken for its answer.
    exchange.ClearInReport();
    outcome.where.phase = EndPhase::kBlockCheck;
    if (auto failed = transfer.Send(BuildBlockCheck(ComputeImageSums(blockBytes)))) {
      return end(*failed);
    }
    if (auto failed = transfer.AwaitBlockAnswer(timings.blockAnswerLimit)) return end(*failed);
    offset += blockSize;
  }
  return end(Outcome::kDone);
}

}  // namespace quellmark
