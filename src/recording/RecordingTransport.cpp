// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/RecordingTransport.h"

#include <algorithm>
#include <utility>

namespace quellmark {
namespace {

using SendOutcome = RecordingWriter::SendOutcome;

// Wraps an opened connection so that its traffic is passed on unchanged while the writer is told
// of it. RecordingTransport::Open names the device to the writer, marks the opening and hands out
// the wrapper; each write is then bracketed by BeginSent and SettleSent, and each report read is
// queued after it arrives. The transport and its connections share one PlugState, so an unplug
// noticed by a connection becomes a replug at the next successful opening.
class RecordingConnection final : public HidConnection {
 public:
  RecordingConnection(std::unique_ptr<HidConnection> inner, RecordingWriter& writer,
                      std::shared_ptr<RecordingTransport::PlugState> plug)
      : inner_(std::move(inner)), writer_(writer), plug_(std::move(plug)) {}

  // Marked first, so that the next opening, which may follow as soon as this one is closed,
  // always comes after it in the recording.
  ~RecordingConnection() override { writer_.Marker(RecordedKind::kClose); }

  Status Write(const DeviceReport& report) override {
    const std::uint64_t ticket = writer_.BeginSent(report);
    Status written = inner_->Write(report);
    writer_.SettleSent(ticket, written ? SendOutcome::kTaken : SendOutcome::kFailed);
    return written;
  }

  Result<WriteStatus, WriteFailure> WriteIfPrompt(const DeviceReport& report) override {
    // Every path below must settle this ticket: an unsettled report at the front of the queue
    // holds back all later lines until the writer closes.
    const std::uint64_t ticket = writer_.BeginSent(report);
    Result<WriteStatus, WriteFailure> status = inner_->WriteIfPrompt(report);
    if (!status) {
      writer_.SettleSent(ticket, SendOutcome::kFailed);
      if (status.error().gone) MarkUnplugged();
    } else if (*status == WriteStatus::kWritten) {
      writer_.SettleSent(ticket, SendOutcome::kTaken);
    } else {
      writer_.SettleSent(ticket, SendOutcome::kNotTaken);
    }
    return status;
  }

  ReadStatus Read(DeviceReport& report, std::size_t& bytesRead) override {
    const ReadStatus status = inner_->Read(report, bytesRead);
    if (status == ReadStatus::kReport) writer_.Received(report, bytesRead);
    if (status == ReadStatus::kFailed) MarkUnplugged();
    return status;
  }

  void Cancel() override { inner_->Cancel(); }

 private:
  // Once per going away, however many reads and writes notice it.
  void MarkUnplugged() {
    // Held across Marker, here and in Open, so that unplug and replug lines are queued in the
    // order the flag changes.
    std::lock_guard lock(plug_->mutex);
    if (plug_->unplugged) return;
    plug_->unplugged = true;
    writer_.Marker(RecordedKind::kUnplug);
  }

  std::unique_ptr<HidConnection> inner_;
  RecordingWriter& writer_;
  std::shared_ptr<RecordingTransport::PlugState> plug_;
};

}  // namespace

RecordingTransport::RecordingTransport(HidTransport& inner, RecordingWriter& writer)
    : inner_(inner), writer_(writer) {}

std::vector<HidInterfaceInfo> RecordingTransport::Enumerate() {
  std::vector<HidInterfaceInfo> interfaces = inner_.Enumerate();
  std::lock_guard lock(mutex_);
  listed_ = interfaces;
  return interfaces;
}

Result<std::unique_ptr<HidConnection>> RecordingTransport::Open(const std::string& path) {
  Result<std::unique_ptr<HidConnection>> connection = inner_.Open(path);
  // A failed opening records nothing and leaves the unplugged flag set, so the replug line waits
  // for an opening that succeeds.
  if (!connection) return connection;
  RecordedDevice device;
  device.path = path;
  {
    std::lock_guard lock(mutex_);
    const auto it = std::find_if(listed_.begin(), listed_.end(),
                                 [&](const HidInterfaceInfo& info) { return info.path == path; });
    // A path missing from the last enumeration is still recorded, with the other fields left at
    // their defaults.
    if (it != listed_.end()) {
      device.vendorId = it->vendorId;
      device.productId = it->productId;
      device.releaseNumber = it->releaseNumber;
      device.usagePage = it->usagePage;
      device.interfaceNumber = it->interfaceNumber;
    }
  }
  writer_.SetDevice(device);
  {
    std::lock_guard lock(plug_->mutex);
    // The exchange clears the flag: an unplug followed by two openings records unplug, replug,
    // open, open.
    if (std::exchange(plug_->unplugged, false)) writer_.Marker(RecordedKind::kReplug);
  }
  writer_.Marker(RecordedKind::kOpen, path);
  return std::make_unique<RecordingConnection>(std::move(*connection), writer_, plug_);
}

}  // namespace quellmark
