// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/GuiThreadQueue.h"

#include <gtest/gtest.h>

#include <QThread>
#include <memory>
#include <thread>
#include <vector>

#include "support/WaitUntil.h"

namespace quellmark {
namespace {

using testing::WaitUntil;

// Checks that jobs posted from another thread run in order on the queue's own thread, and that
// destroying the queue discards those still waiting.
TEST(GuiThreadQueueTest, RunsWhatOtherThreadsPostOnItsOwnThreadInOrder) {
  GuiThreadQueue queue;
  std::vector<int> ran;
  bool allOnGuiThread = true;
  std::thread poster([&] {
    for (int i = 0; i < 100; ++i) {
      queue.Post([&, i] {
        ran.push_back(i);
        allOnGuiThread = allOnGuiThread && QThread::currentThread() == queue.thread();
      });
    }
  });
  poster.join();
  ASSERT_TRUE(WaitUntil([&] { return ran.size() == 100; }));
  for (int i = 0; i < 100; ++i)
    EXPECT_EQ(ran[static_cast<std::size_t>(i)], i);
  EXPECT_TRUE(allOnGuiThread);
}

TEST(GuiThreadQueueTest, DropsWhatIsPendingWhenDestroyed) {
  // Shared with the posted job, so that the use count tells whether the job itself was destroyed:
  // a job still held somewhere would keep the count at 2.
  auto ran = std::make_shared<bool>(false);
  {
    GuiThreadQueue queue;
    queue.Post([ran] { *ran = true; });
  }
  // Delivering the queue's wake-up now finds no receiver; nothing runs.
  QCoreApplication::processEvents();
  EXPECT_FALSE(*ran);
  EXPECT_EQ(ran.use_count(), 1);
}

}  // namespace
}  // namespace quellmark
