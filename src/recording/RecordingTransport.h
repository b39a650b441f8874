// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "device/HidTransport.h"
#include "recording/RecordingWriter.h"

namespace quellmark {

// Passes everything to another transport and records, through |writer|, every report in both
// directions and the keyboard being opened, closed, pulled out and opened again. The writer
// must outlive the transport and every connection it opened.
class RecordingTransport final : public HidTransport {
 public:
  RecordingTransport(HidTransport& inner, RecordingWriter& writer);

  std::vector<HidInterfaceInfo> Enumerate() override;
  Result<std::unique_ptr<HidConnection>> Open(const std::string& path) override;

  // Shared with the connections: whether the keyboard went away since it was last opened.
  struct PlugState {
    std::mutex mutex;
    bool unplugged = false;
  };

 private:
  HidTransport& inner_;
  RecordingWriter& writer_;
  std::mutex mutex_;
  std::vector<HidInterfaceInfo> listed_;  // the last enumeration, for the ids of what opens
  std::shared_ptr<PlugState> plug_ = std::make_shared<PlugState>();
};

}  // namespace quellmark
