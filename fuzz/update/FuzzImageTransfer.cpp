// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds the image transfer arbitrary keyboard answers through a scripted transport. The first two
// bytes of the input give the image's length (up to 4 KiB); the rest is a script: at the header
// and at every block check the keyboard takes the next byte(s) to decide how it answers. Checks
// that the transfer always ends, that its outcome is the one the answers call for, that what
// arrived is the image, and that it completes only when every block was accepted.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "device/DeviceLink.h"
#include "device/HidTransport.h"
#include "update/EndCause.h"
#include "update/ImageFraming.h"
#include "update/ImageTransfer.h"
#include "update/MemoryImageSource.h"

namespace {

using namespace quellmark;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

constexpr std::uint8_t kCommand = 0x12;

// What the keyboard does at an answer point. The first three are not an answer and the script
// goes on; the others end the point.
enum class Step {
  kWrongType,    // status 1 under another reply type
  kOtherStatus,  // the right type, a status that is neither 1 nor 2
  kForeignId,    // report ID 0x02
  kAccept,
  kReject,
  kSilence,     // nothing at all
  kDisconnect,  // the keyboard goes away
  kWriteFails,  // the header or check itself cannot be written
};

struct Script {
  std::span<const std::uint8_t> bytes;
  std::size_t next = 0;

  // Exhausted scripts accept, so that short inputs reach the end of the image.
  std::pair<Step, std::uint8_t> Take() {
    if (next >= bytes.size()) return {Step::kAccept, 0};
    const std::uint8_t byte = bytes[next++];
    return {static_cast<Step>(byte % 8), static_cast<std::uint8_t>(byte >> 3)};
  }
};

DeviceReport Reply(std::uint8_t id, std::uint8_t type, std::uint8_t status) {
  DeviceReport report{};
  report[0] = id;
  report[1] = type;
  report[2] = status;
  return report;
}

// The keyboard's side, following the framing and answering from the script.
class ScriptedConnection final : public HidConnection {
 public:
  ScriptedConnection(Script& script, std::vector<std::uint8_t>& received,
                     std::optional<EndCause>& expected, int& expectedBlock)
      : script_(script), received_(received), expected_(expected), expectedBlock_(expectedBlock) {}

  Status Write(const DeviceReport& report) override {
    if (Take(report)) return Status::Ok();
    return Failed{"the scripted keyboard did not take the report"};
  }

 private:
  // Whether the keyboard took |report|.
  bool Take(const DeviceReport& report) {
    std::lock_guard lock(mutex_);
    if (gone_) return false;
    if (!header_) return WriteHeader(report);
    if (blockFilled_ < ImageBlockSizeAt(blockStart_, header_->length)) {
      const std::size_t take = std::min(
          kImageBytesPerReport, ImageBlockSizeAt(blockStart_, header_->length) - blockFilled_);
      const auto payload = ImageDataPayload(report);
      received_.insert(received_.end(), payload.begin(), payload.begin() + take);
      blockFilled_ += take;
      return true;
    }
    // A block check: it must carry the sums of the block as it arrived.
    Require(ParseBlockCheck(report) ==
            ComputeImageSums(std::span(received_).subspan(blockStart_, blockFilled_)));
    const int block = static_cast<int>(blockStart_ / kImageBlockSize);
    for (;;) {
      const auto [step, extra] = script_.Take();
      switch (step) {
        case Step::kWrongType:
          Queue(Reply(kReportId, static_cast<std::uint8_t>(0x13 + extra % 2), 1));
          continue;
        case Step::kOtherStatus:
          Queue(Reply(kReportId, kCommand, extra == 1 || extra == 2 ? 0 : extra));
          continue;
        case Step::kForeignId:
          Queue(Reply(0x02, kCommand, 1));
          continue;
        case Step::kAccept:
          Queue(Reply(kReportId, kCommand, 1));
          blockStart_ += blockFilled_;
          blockFilled_ = 0;
          if (blockStart_ == header_->length) Expect(Outcome::kDone, block);
          return true;
        case Step::kReject:
          Queue(Reply(kReportId, kCommand, 2));
          Expect(TransferFault::kBlockRejected, block);
          return true;
        case Step::kSilence:
          Expect(Outcome::kNoReply, block);
          return true;
        case Step::kDisconnect:
          Disconnect();
          Expect(Outcome::kConnectionLost, block);
          return true;
        case Step::kWriteFails:
          Expect(Outcome::kNotSent, block);
          return false;
      }
    }
  }

 public:
  ReadStatus Read(DeviceReport& report, std::size_t& bytesRead) override {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return cancelled_ || !replies_.empty() || gone_; });
    if (cancelled_) return ReadStatus::kCancelled;
    if (!replies_.empty()) {
      report = replies_.front();
      replies_.pop_front();
      bytesRead = kReportSize;
      return ReadStatus::kReport;
    }
    return ReadStatus::kFailed;
  }

  void Cancel() override {
    std::lock_guard lock(mutex_);
    cancelled_ = true;
    changed_.notify_all();
  }

 private:
  // The header gets exactly one answer: the one reply wait takes it, whatever its type.
  bool WriteHeader(const DeviceReport& report) {
    header_ = ParseImageHeader(report);
    Require(header_.has_value());
    const auto [step, extra] = script_.Take();
    switch (step) {
      case Step::kWrongType:
      case Step::kAccept:
        Queue(Reply(kReportId, step == Step::kAccept ? kCommand : 0x10, 1));
        Expect(
            header_->length == 0 ? EndCause(TransferFault::kEmptyImage) : EndCause(Outcome::kDone),
            -1);
        if (header_->length != 0) expected_.reset();  // the blocks decide
        return true;
      case Step::kOtherStatus:
        Queue(Reply(kReportId, kCommand, extra == 1 ? 0 : extra));
        break;
      case Step::kReject:
        Queue(Reply(kReportId, kCommand, 2));
        break;
      case Step::kForeignId:
        Queue(Reply(0x02, kCommand, 1));
        Expect(Outcome::kForeignReply, -1);
        return true;
      case Step::kSilence:
        Expect(Outcome::kNoReply, -1);
        return true;
      case Step::kDisconnect:
        Disconnect();
        Expect(Outcome::kConnectionLost, -1);
        return true;
      case Step::kWriteFails:
        Expect(Outcome::kNotSent, -1);
        return false;
    }
    Expect(Outcome::kRefused, -1);
    return true;
  }

  void Expect(EndCause cause, int block) {
    expected_ = cause;
    expectedBlock_ = block;
  }
  void Queue(const DeviceReport& reply) {
    replies_.push_back(reply);
    changed_.notify_all();
  }
  void Disconnect() {
    gone_ = true;
    changed_.notify_all();
  }

  Script& script_;
  std::vector<std::uint8_t>& received_;
  std::optional<EndCause>& expected_;
  int& expectedBlock_;
  std::optional<ImageHeader> header_;
  std::size_t blockStart_ = 0;
  std::size_t blockFilled_ = 0;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<DeviceReport> replies_;
  bool cancelled_ = false;
  bool gone_ = false;
};

class ScriptedTransport final : public HidTransport {
 public:
  ScriptedTransport(Script& script, std::vector<std::uint8_t>& received,
                    std::optional<EndCause>& expected, int& expectedBlock)
      : script_(script), received_(received), expected_(expected), expectedBlock_(expectedBlock) {}

  std::vector<HidInterfaceInfo> Enumerate() override {
    return {{"scripted", kKeyboardVendorId, kKeyboardProductId, kKeyboardRelease}};
  }
  Result<std::unique_ptr<HidConnection>> Open(const std::string&) override {
    return std::make_unique<ScriptedConnection>(script_, received_, expected_, expectedBlock_);
  }

 private:
  Script& script_;
  std::vector<std::uint8_t>& received_;
  std::optional<EndCause>& expected_;
  int& expectedBlock_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t length = (std::size_t{data[0]} | std::size_t{data[1]} << 8) % 4097;
  std::vector<std::uint8_t> image(length);
  for (std::size_t i = 0; i < length; ++i)
    image[i] = static_cast<std::uint8_t>(i * 31 + data[i % size]);

  Script script{std::span(data + 2, size - 2)};
  std::vector<std::uint8_t> received;
  std::optional<EndCause> expected;
  int expectedBlock = -1;
  ScriptedTransport transport(script, received, expected, expectedBlock);
  TransferOutcome outcome;
  {
    DeviceLink link(transport, LinkTimings{std::chrono::seconds(1), std::chrono::milliseconds(50)});
    link.FindDevice();
    MemoryImageSource source(image);
    outcome = TransferImage(link, Command::kBluetoothFirmware, source, {}, {},
                            TransferTimings{std::chrono::milliseconds(100)});
  }

  Require(expected.has_value());
  if (outcome.Completed()) {
    Require(*expected == Outcome::kDone);
    Require(received == image);
  } else if (outcome.cause != *expected) {
    // A slow run may reach the answer limit while answers that are not the answer are still
    // being read; nothing else may differ.
    Require(outcome.cause == Outcome::kNoReply && outcome.where.phase == EndPhase::kBlockCheck &&
            outcome.where.block <= expectedBlock);
  } else {
    // No answer to the header and none to a block check share a cause; where tells them apart.
    if (outcome.cause == Outcome::kNoReply)
      Require(outcome.where.phase ==
              (expectedBlock >= 0 ? EndPhase::kBlockCheck : EndPhase::kHeader));
    if (expectedBlock >= 0) Require(outcome.where.block == expectedBlock);
  }
  Require(std::equal(received.begin(), received.end(), image.begin()));
  return 0;
}
