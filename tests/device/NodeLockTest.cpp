// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/NodeLock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <stop_token>
#include <thread>

#include "device/CommandReport.h"
#include "device/DeviceCommands.h"
#include "support/LinkFixture.h"
#include "support/NodeNamedTransport.h"
#include "support/OtherProgramsTransfer.h"
#include "support/TempFolder.h"
#include "virtual/VirtualKeyboard.h"

namespace quellmark::testing {
namespace {

std::shared_ptr<NodeLock> Opened(const std::string& path) {
  Result<std::shared_ptr<NodeLock>> lock = NodeLock::Open(path);
  EXPECT_TRUE(lock) << (lock ? std::string() : lock.error());
  return lock ? *lock : nullptr;
}

TEST(NodeLockTest, ExchangesShareTheNodeATransferHasItAloneAndNothingIsLeftOnDisk) {
  TempFolder nodes;
  const std::string hidraw3 = nodes.Write("hidraw3", {}).string();
  const std::string hidraw4 = nodes.Write("hidraw4", {}).string();
  // flock belongs to the opening: two openings conflict as two processes' would.
  std::shared_ptr<NodeLock> window = Opened(hidraw3);
  std::shared_ptr<NodeLock> terminal = Opened(hidraw3);
  std::shared_ptr<NodeLock> flasher = Opened(hidraw3);
  ASSERT_TRUE(window && terminal && flasher);

  EXPECT_EQ(window->TryShared(), LockTry::kHeld);
  EXPECT_EQ(terminal->TryShared(), LockTry::kHeld);
  EXPECT_EQ(flasher->TryExclusive(), LockTry::kConflict);
  // Exchanges hold it, no transfer does.
  EXPECT_FALSE(flasher->TransferElsewhere());
  EXPECT_EQ(flasher->AnyHolder().pid, ::getpid());
  window->Unlock();
  terminal->Unlock();

  ASSERT_EQ(flasher->TryExclusive(), LockTry::kHeld);
  EXPECT_TRUE(flasher->HoldsExclusive());
  EXPECT_EQ(window->TryShared(), LockTry::kConflict);
  EXPECT_EQ(terminal->TryExclusive(), LockTry::kConflict);
  const std::optional<NodeHolder> transfer = window->TransferElsewhere();
  ASSERT_TRUE(transfer);
  EXPECT_EQ(transfer->pid, ::getpid());
  EXPECT_FALSE(transfer->program.empty());
  // Its own lock is not another's.
  EXPECT_FALSE(flasher->TransferElsewhere());
  // Another node is not held.
  EXPECT_EQ(Opened(hidraw4)->TryExclusive(), LockTry::kHeld);

  flasher.reset();  // a program that ends lets go, however it ends
  EXPECT_EQ(window->TryShared(), LockTry::kHeld);
  EXPECT_EQ(nodes.Names().size(), 2u);

  const Result<std::shared_ptr<NodeLock>> gone = NodeLock::Open((nodes / "hidraw9").string());
  ASSERT_FALSE(gone);
  EXPECT_THAT(gone.error(), ::testing::HasSubstr("hidraw9"));
  // The virtual keyboard has no node and lives in one process: nothing to lock.
  EXPECT_FALSE(NodeLock::Guards(VirtualKeyboard::kPath));
  EXPECT_TRUE(NodeLock::Guards("/dev/hidraw3"));
}

TEST(NodeLockTest, TheHolderIsNamedWithItsProgram) {
  EXPECT_EQ(DescribeHolder({4242, "quellmarkctl"}), "process 4242 (quellmarkctl)");
  EXPECT_EQ(DescribeHolder({4242, ""}), "process 4242");
  EXPECT_EQ(DescribeHolder({}), "another program");
}

// A link on a keyboard listed under a node of its own, beside another program that reaches the
// same keyboard.
class SharedKeyboardTest : public LinkFixture {
 protected:
  TempFolder nodes;
  const std::string node = nodes.Write("hidraw0", {}).string();
  NodeNamedTransport named{transport, node};
  std::vector<NodeHolder> busyHeard;
  DeviceLink onNode{
      named, kTimings, {}, {}, [this](const NodeHolder& holder) { busyHeard.push_back(holder); }};
};

TEST_F(SharedKeyboardTest, NoExchangeReachesAKeyboardWhileAnotherProgramTransfersToIt) {
  onNode.FindDevice();
  ASSERT_TRUE(onNode.IsOpen());
  OtherProgramsTransfer other(node);
  ASSERT_TRUE(other.Holds());
  const std::size_t before = keyboard.ReceivedReports().size();

  using Operation = ExchangeResult (*)(DeviceLink&);
  const Operation operations[] = {
      [](DeviceLink& l) { return Identify(l); },
      [](DeviceLink& l) { return ReadCounter(l); },
      [](DeviceLink& l) { return ResetCounter(l); },
      [](DeviceLink& l) { return SendClose(l); },
  };
  for (const Operation operation : operations) {
    const ExchangeResult result = operation(onNode);
    EXPECT_EQ(result.outcome, Outcome::kBusy);
    EXPECT_EQ(result.detail, OtherProgramsTransfer::Holder());
    EXPECT_EQ(DescribeFailure(result), "the keyboard at " + node + " is busy with a transfer by " +
                                           OtherProgramsTransfer::Holder() + "; nothing was sent");
  }
  EXPECT_EQ(keyboard.ReceivedReports().size(), before);
  ASSERT_EQ(busyHeard.size(), std::size(operations));
  EXPECT_EQ(busyHeard[0].pid, ::getpid());
  // Still open (a refused close closes nothing): the owner decides.
  EXPECT_TRUE(onNode.IsOpen());

  other.End();
  EXPECT_TRUE(ReadCounter(onNode));
}

TEST_F(SharedKeyboardTest, ASearchLeavesAKeyboardThatAnotherProgramTransfersToClosed) {
  OtherProgramsTransfer other(node);
  ASSERT_TRUE(other.Holds());
  onNode.FindDevice();
  EXPECT_TRUE(onNode.IsConnected());
  EXPECT_FALSE(onNode.IsOpen());
  EXPECT_EQ(keyboard.OpenConnections(), 0);
  ASSERT_TRUE(onNode.busyHolder());
  EXPECT_EQ(onNode.busyHolder()->pid, ::getpid());
  EXPECT_TRUE(onNode.openError().empty());

  other.End();
  onNode.FindDevice();
  EXPECT_TRUE(onNode.IsOpen());
  EXPECT_FALSE(onNode.busyHolder());
}

TEST_F(SharedKeyboardTest, ATransferWaitsForAnotherProgramsExchangeAndKeepsItsOwnExchanges) {
  onNode.FindDevice();
  ASSERT_TRUE(onNode.IsOpen());
  // Another program's exchange, under way until its reply wait is over: no answer comes.
  DeviceLink otherProgram(named, kTimings);
  otherProgram.FindDevice();
  ASSERT_TRUE(otherProgram.IsOpen());
  keyboard.SetFault(CodeOf(Command::kReadCounter), TestKeyboard::Fault::kNoReply);
  std::thread exchange([&] { (void)ReadCounter(otherProgram); });
  ASSERT_TRUE(keyboard.WaitForReports(1, kPatience));
  // Taken only once that exchange has let go, not refused because of it.
  Result<NodeLockHold, NodeHolder> hold = onNode.HoldForTransfer(kPatience);
  exchange.join();
  ASSERT_TRUE(hold);
  EXPECT_TRUE(hold->Holds());
  EXPECT_TRUE(log.Contains("The transfer waits for an exchange of process"));
  keyboard.ClearFaults();

  // The other program's exchanges are kept out, the transfer's own go on. (The virtual keyboard
  // has one queue of replies for every opening: the other program lets go of it first.)
  EXPECT_EQ(ReadCounter(otherProgram).outcome, Outcome::kBusy);
  otherProgram.CloseDevice();
  EXPECT_TRUE(ReadCounter(onNode));
  // A second hold by the same link is the same transfer: it takes nothing of its own.
  Result<NodeLockHold, NodeHolder> again = onNode.HoldForTransfer(kPatience);
  ASSERT_TRUE(again);
  EXPECT_FALSE(again->Holds());
  again->Release();
  otherProgram.FindDevice();
  EXPECT_FALSE(otherProgram.IsOpen());
  hold->Release();
  otherProgram.FindDevice();
  EXPECT_TRUE(otherProgram.IsOpen());
}

TEST_F(SharedKeyboardTest, ATransferMeetingAnotherTransferOrEndlessExchangesGivesUp) {
  onNode.FindDevice();
  ASSERT_TRUE(onNode.IsOpen());
  {
    OtherProgramsTransfer other(node);
    ASSERT_TRUE(other.Holds());
    // Another transfer: refused at once, however patient.
    const Result<NodeLockHold, NodeHolder> refused = onNode.HoldForTransfer(std::chrono::hours(1));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().pid, ::getpid());
  }
  std::shared_ptr<NodeLock> exchange = Opened(node);
  ASSERT_EQ(exchange->TryShared(), LockTry::kHeld);
  EXPECT_FALSE(onNode.HoldForTransfer(std::chrono::milliseconds(20)));
  std::stop_source stop;
  stop.request_stop();
  EXPECT_FALSE(onNode.HoldForTransfer(std::chrono::hours(1), stop.get_token()));
}

}  // namespace
}  // namespace quellmark::testing
