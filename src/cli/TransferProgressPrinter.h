// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "update/TransferOutcome.h"

namespace quellmark::cli {

// Shows how far a transfer has come: on a terminal a bar with rate and time left, redrawn in
// place at most once per redraw interval; elsewhere (a log, a pipe) one line per tenth; or
// nothing at all.
class TransferProgressPrinter {
 public:
  using Clock = std::chrono::steady_clock;
  enum class Style { kBar, kLines, kQuiet };

  static constexpr std::chrono::milliseconds kRedrawInterval{80};

  TransferProgressPrinter(std::ostream& out, Style style,
                          std::chrono::milliseconds redrawInterval = kRedrawInterval);

  // The transfer's progress callback: |sent| of |total| bytes.
  void Update(std::uint64_t sent, std::uint64_t total);
  // Shows where the transfer ended and leaves the line to what follows.
  void Finish(const TransferOutcome& outcome);

  // One state of the bar: "[#####.....]  50.00%  12.5 KiB/s  0:03 left". Rate and time left
  // read "--" until something was sent.
  static std::string BarLine(std::uint64_t sent, std::uint64_t total, Clock::duration elapsed);

 private:
  void DrawBar(std::uint64_t sent, std::uint64_t total);

  std::ostream& out_;
  const Style style_;
  const std::chrono::milliseconds redrawInterval_;
  std::optional<Clock::time_point> start_;
  std::optional<Clock::time_point> lastDraw_;
  std::uint64_t lastDrawnSent_ = 0;
  int lastTenth_ = 0;
};

}  // namespace quellmark::cli
