// SPDX-License-Identifier: GPL-3.0-or-later
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "HidrawLinkFixture.h"
#include "device/CommandReport.h"
#include "device/DeviceCommands.h"
#include "device/UdevDeviceWatcher.h"

namespace quellmark::testing {
namespace {

// What the watcher reported, in order, from its own thread.
class WatcherEvents {
 public:
  struct Event {
    std::string action;
    std::string path;
    bool operator==(const Event&) const = default;
  };

  DeviceWatcher::Callbacks Callbacks(std::function<void(const std::string&)> onRemoved = {}) {
    return {[this](const std::string& path) {
              Record({"add", path});
            },
            [this, onRemoved](const std::string& path) {
              if (onRemoved) onRemoved(path);
              Record({"remove", path});
            }};
  }

  // Blocks until |count| events arrived, or |timeout| passes; returns those that did.
  std::vector<Event> WaitFor(std::size_t count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, timeout, [&] { return events_.size() >= count; });
    return events_;
  }

 private:
  void Record(Event event) {
    {
      std::lock_guard lock(mutex_);
      events_.push_back(std::move(event));
    }
    changed_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Event> events_;
};

void PrintTo(const WatcherEvents::Event& event, std::ostream* out) {
  *out << event.action << " " << event.path;
}

class HidrawRemovalTest : public HidrawLinkFixture {
 protected:
  // Declared last, so it stops before anything its callbacks touch goes away.
  WatcherEvents events;
  UdevDeviceWatcher watcher;
};

TEST_F(HidrawRemovalTest, WatcherReportsArrivalAndRemovalWithTheNodePath) {
  const Status started = watcher.Start(events.Callbacks());
  ASSERT_TRUE(started) << started.error();

  const MockHidraw node = testbed.Add(kQuellmark);  // umockdev announces it by itself
  testbed.Remove(node);

  // The path is the one the transport enumerates, so the window can compare it with the link's.
  EXPECT_EQ(events.WaitFor(2, kPatience),
            (std::vector<WatcherEvents::Event>{{"add", node.nodePath}, {"remove", node.nodePath}}));
}

TEST_F(HidrawRemovalTest, RemovalWhileAReadIsPendingEndsTheReadAndClosesTheLink) {
  const MockHidraw node = PlugKeyboard();
  ASSERT_NO_FATAL_FAILURE(Connect(node));
  ASSERT_TRUE(Identify(link));  // the reader is back in its next read

  // As the main window does: close the link when its own device goes away.
  auto closeIfOurs = [this](const std::string& path) {
    if (path == link.devicePath()) link.CloseDevice();
  };
  const Status started = watcher.Start(events.Callbacks(closeIfOurs));
  ASSERT_TRUE(started) << started.error();
  testbed.Remove(node);
  bridge->Stop();  // the keyboard's end is gone with it
  ASSERT_EQ(events.WaitFor(1, kPatience).size(), 1u);

  EXPECT_FALSE(link.IsConnected());
  // The pending read ended: the reader let go of the connection, which closed the node.
  EXPECT_TRUE(node.ioctls->WaitForOpenHandles(0, kPatience));
  EXPECT_EQ(link.bytesRead(), 0u);
  auto exchange = link.BeginExchange();
  EXPECT_EQ(exchange.WaitReply().outcome(), Outcome::kNoReply);
  EXPECT_EQ(exchange.SendReport(BuildCommandReport(Command::kReadCounter)), Outcome::kNotSent);
  EXPECT_TRUE(log.Contains("Can't open device!"));
}

TEST_F(HidrawRemovalTest, SearchAfterRemovalFindsNothingAndPluggingBackReconnects) {
  const MockHidraw first = PlugKeyboard();
  ASSERT_NO_FATAL_FAILURE(Connect(first));
  link.CloseDevice();
  testbed.Remove(first);
  bridge.reset();
  ASSERT_TRUE(first.ioctls->WaitForOpenHandles(0, kPatience));

  link.FindDevice();
  EXPECT_FALSE(link.IsConnected());

  const MockHidraw second = PlugKeyboard();
  ASSERT_NO_FATAL_FAILURE(Connect(second));
  EXPECT_TRUE(ReadCounter(link));
}

}  // namespace
}  // namespace quellmark::testing
