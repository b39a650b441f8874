// SPDX-License-Identifier: GPL-3.0-or-later
// Reports no keyboard should send: too short, unknown types, foreign IDs, noise.
#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <mutex>

#include "device/CommandCodes.h"
#include "device/DeviceLink.h"
#include "device/ReplyLayouts.h"
#include "support/LogCapture.h"

namespace quellmark::testing {
namespace {

using namespace std::chrono_literals;

// A connection whose reads are scripted: each entry is what one read returns.
class ScriptedConnection final : public HidConnection {
 public:
  struct Read {
    DeviceReport bytes{};
    std::size_t count = kReportSize;
  };

  void Queue(const Read& read) {
    std::lock_guard lock(mutex_);
    reads_.push_back(read);
    changed_.notify_all();
  }

  // Blocks until the reader has taken every scripted read.
  void WaitDrained() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return reads_.empty(); });
  }

  Status Write(const DeviceReport&) override { return Status::Ok(); }

  ReadStatus Read(DeviceReport& report, std::size_t& bytesRead) override {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return cancelled_ || !reads_.empty(); });
    if (cancelled_) return ReadStatus::kCancelled;
    report = reads_.front().bytes;
    bytesRead = reads_.front().count;
    reads_.pop_front();
    changed_.notify_all();
    return ReadStatus::kReport;
  }

  void Cancel() override {
    std::lock_guard lock(mutex_);
    cancelled_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<struct Read> reads_;
  bool cancelled_ = false;
};

class ScriptedTransport final : public HidTransport {
 public:
  std::vector<HidInterfaceInfo> Enumerate() override {
    return {{"scripted", kKeyboardVendorId, kKeyboardProductId, kKeyboardRelease}};
  }
  Result<std::unique_ptr<HidConnection>> Open(const std::string&) override {
    auto connection = std::make_unique<ScriptedConnection>();
    opened = connection.get();
    return connection;
  }
  ScriptedConnection* opened = nullptr;
};

TEST(MalformedReports, AreIgnoredOrRefusedWithoutHarm) {
  LogCapture log;
  ScriptedTransport transport;
  DeviceLink link(transport, LinkTimings{50ms, 200ms});
  link.FindDevice();
  ASSERT_NE(transport.opened, nullptr);
  auto exchange = link.BeginExchange();

  // A short report is dropped: the wait goes on and takes the next whole one.
  DeviceReport counter{0x01, 0x02, 0x01, 0x00, 0x10};
  transport.opened->Queue({DeviceReport{0x01, 0x02, 0x01, 0x00, 0x99}, 5});
  transport.opened->Queue({counter});
  EXPECT_EQ(exchange.WaitReply().status(), kStatusAccepted);
  EXPECT_EQ(exchange.inReport(), counter);
  EXPECT_TRUE(log.Contains("short input report"));

  // Unknown types answer like any other; foreign IDs give -1; noise in every byte is survived.
  transport.opened->Queue({DeviceReport{0x01, 0x7E, 0x01}});
  EXPECT_EQ(exchange.WaitReply().status(), kStatusAccepted);
  EXPECT_EQ(exchange.inReport()[1], 0x7E);
  DeviceReport noise;
  for (std::size_t i = 0; i < noise.size(); ++i)
    noise[i] = static_cast<std::uint8_t>(0xA5 ^ (i * 37));
  transport.opened->Queue({noise});
  EXPECT_EQ(exchange.WaitReply().outcome(), Outcome::kForeignReply);

  // Nothing at all: -2 once the wait runs out.
  EXPECT_EQ(exchange.WaitReply().outcome(), Outcome::kNoReply);
}

TEST(MalformedReports, AFloodOfUnreadReportsKeepsOnlyTheNewest) {
  ScriptedTransport transport;
  DeviceLink link(transport, LinkTimings{50ms, 200ms});
  link.FindDevice();
  ASSERT_NE(transport.opened, nullptr);
  for (int i = 0; i < 100; ++i) {
    transport.opened->Queue({DeviceReport{0x01, 0x02, 0x01, 0x00, static_cast<std::uint8_t>(i)}});
  }
  transport.opened->WaitDrained();
  auto exchange = link.BeginExchange();
  int taken = 0;
  std::int32_t last = -1;
  while (exchange.WaitReply().status() == kStatusAccepted) {
    ++taken;
    last = ParseCounterReply(exchange.inReport());
  }
  EXPECT_LE(taken, 17);  // the queue, plus the last report if it was still on its way in
  EXPECT_EQ(last, 99);
}

}  // namespace
}  // namespace quellmark::testing
