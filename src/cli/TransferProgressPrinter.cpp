// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TransferProgressPrinter.h"

#include <cmath>
#include <cstdio>

#include "update/ProgressText.h"

namespace quellmark::cli {
namespace {

// Shows a transfer's progress as a redrawn bar, as one line per tenth, or not at all. Update drops
// or prints each report, and Finish ends the bar's line, first drawing the final state if it
// differs from the last one drawn. The clock starts at the first Update in bar style, so the rate
// is an average since then. DrawBar needs that start time, and both of its callers make sure it is
// set.
constexpr int kBarWidth = 30;

std::string Rate(double bytesPerSecond) {
  char text[32];
  if (bytesPerSecond >= 1024.0 * 1024.0) {
    std::snprintf(text, sizeof text, "%.1f MiB/s", bytesPerSecond / (1024.0 * 1024.0));
  } else {
    std::snprintf(text, sizeof text, "%.1f KiB/s", bytesPerSecond / 1024.0);
  }
  return text;
}

std::string Duration(double seconds) {
  // Rounding before the split keeps the seconds below 60: 59.6 becomes 60 and reads "1:00". Hours
  // are not split off, so 3600 reads "60:00".
  const long long whole = std::llround(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
  return text;
}

}  // namespace

TransferProgressPrinter::TransferProgressPrinter(std::ostream& out, Style style,
                                                 std::chrono::milliseconds redrawInterval)
    : out_(out), style_(style), redrawInterval_(redrawInterval) {}

std::string TransferProgressPrinter::BarLine(std::uint64_t sent, std::uint64_t total,
                                             Clock::duration elapsed) {
  // An empty transfer shows a full bar and avoids a division by zero. Otherwise the division
  // rounds down: 999 of 1000 bytes gives 29 marks, so only a complete transfer fills all 30.
  // |sent| must not exceed |total|.
  const int filled = total == 0 ? kBarWidth : static_cast<int>(sent * kBarWidth / total);
  std::string line = "[" + std::string(static_cast<std::size_t>(filled), '#') +
                     std::string(static_cast<std::size_t>(kBarWidth - filled), '.') + "] ";
  std::string percent = ProgressText(sent, total);
  // Pads to the seven characters of "100.00%", so the text after it does not shift as the number
  // grows.
  line += std::string(percent.size() < 7 ? 7 - percent.size() : 0, ' ') + percent;
  const double seconds = std::chrono::duration<double>(elapsed).count();
  // Without this, a zero time or a zero rate would be a divisor below.
  if (sent == 0 || seconds <= 0.0) return line + "  --  -- left";
  const double rate = static_cast<double>(sent) / seconds;
  return line + "  " + Rate(rate) + "  " + Duration(static_cast<double>(total - sent) / rate) +
         " left";
}

void TransferProgressPrinter::Update(std::uint64_t sent, std::uint64_t total) {
  switch (style_) {
    case Style::kQuiet:
      return;
    case Style::kLines: {
      const int tenth = total == 0 ? 10 : static_cast<int>(sent * 10 / total);
      // Starting from 0, this prints nothing below 10%. A jump from 15% to 42% prints only the 40%
      // line, with the exact byte counts beside it.
      if (tenth <= lastTenth_) return;
      lastTenth_ = tenth;
      out_ << tenth * 10 << "% (" << sent << " of " << total << " bytes)\n" << std::flush;
      return;
    }
    case Style::kBar: {
      const Clock::time_point now = Clock::now();
      if (!start_) start_ = now;
      // The last report always shows; in between, a fast keyboard must not flood the terminal.
      if (sent != total && lastDraw_ && now - *lastDraw_ < redrawInterval_) return;
      lastDraw_ = now;
      DrawBar(sent, total);
      return;
    }
  }
}

void TransferProgressPrinter::Finish(const TransferOutcome& outcome) {
  if (style_ != Style::kBar || !start_) return;
  // Where it ended, which a skipped redraw may not have shown yet.
  if (outcome.where.bytesSent != lastDrawnSent_)
    DrawBar(outcome.where.bytesSent, outcome.where.imageLength);
  out_ << "\n" << std::flush;
}

void TransferProgressPrinter::DrawBar(std::uint64_t sent, std::uint64_t total) {
  lastDrawnSent_ = sent;
  // Back to the line's start, the bar, then erase what a longer earlier line left.
  out_ << "\r" << BarLine(sent, total, Clock::now() - *start_) << "\x1b[K" << std::flush;
}

}  // namespace quellmark::cli
