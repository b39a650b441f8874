// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "device/DeviceReport.h"
#include "recording/RecordingFormat.h"
#include "update/ImageFraming.h"

namespace quellmark {

// What a sent report of a recording is, as far as comparing it goes. A report is compared
// literally, except inside an image whose data the program chose differently from the
// recording (another firmware file of the same length, a newer segment file): its header's
// sums are then that image's, so the rules below replace the literal comparison.
struct ReportRole {
  enum class Kind { kLiteral, kImageHeader, kImageData, kBlockCheck };
  Kind kind = Kind::kLiteral;
  std::size_t imageLength = 0;
  std::size_t start = 0;  // data: offset of its first byte; block check: the block's start
  std::size_t end = 0;    // data: offset after its last byte; block check: the block's end
};

// The role of each entry of |entries| (kLiteral for entries that are not sent reports). An
// image is followed as the program sends it: its data only after the header was accepted, the
// next block only after the block check was accepted.
std::vector<ReportRole> ClassifySentReports(const std::vector<RecordedEntry>& entries);

// Compares the reports a program sends with the recorded ones, one after another, keeping what
// the rules need of the image under way.
//
// The rules, for an image whose header differs from the recording's in its sums only:
//   1. The header's length, command and report ID are compared literally; its sums are the
//      program's, and its checksum byte must be the sum of its bytes 0..15.
//   2. Its data reports must have the report ID; their payload is the program's, but bytes
//      past the image's end must be zero.
//   3. Each block check must carry the byte sum and word sum of the block just sent, then
//      zeros; the last one is also checked against the sums the header announced.
class ReplayComparator {
 public:
  // Nullopt when |sent| matches |expected| under |role|; else why not.
  std::optional<std::string> Check(const ReportRole& role, const DeviceReport& expected,
                                   const DeviceReport& sent);

 private:
  bool otherImage_ = false;
  ImageSums announced_;
  std::vector<std::uint8_t> image_;  // the image as sent so far
};

}  // namespace quellmark
