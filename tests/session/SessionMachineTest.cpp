// SPDX-License-Identifier: GPL-3.0-or-later
// What each state of the keyboard session does with each event. Every pair that the table does
// not name must change nothing and do nothing: no state a user cannot see.

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "session/SessionMachine.h"

namespace quellmark {
namespace {

using namespace session_action;
using E = SessionEvent;
using S = SessionState;

constexpr SessionEvent kEvents[] = {
    E::kKeyboardOpened,    E::kKeyboardArrived, E::kKeyboardGone,      E::kReadoutOpened,
    E::kReadoutClosed,     E::kPollDue,         E::kNotReady,          E::kReady,
    E::kVersionsAnswered,  E::kKeepAliveDue,    E::kTransferRequested, E::kTransferEnded,
    E::kFirmwareCompleted, E::kCloseRequested,
};

// {state, open, readoutOpen, versionsRead, busy}
constexpr Session kSearching{S::kSearching, false, false, false, false};
constexpr Session kSearchingForReadout{S::kSearching, false, true, false, false};
constexpr Session kConnected{S::kConnected, true, false, false, false};
constexpr Session kConnectedAfterFirmware{S::kConnected, true, false, false, true};
constexpr Session kReading{S::kReadingVersions, true, true, false, false};
constexpr Session kTransferring{S::kTransferring, true, true, true, true};
constexpr Session kTransferringWithoutKeyboard{S::kTransferring, false, false, false, true};
constexpr Session kTransferringBeforeVersions{S::kTransferring, true, true, false, true};
constexpr Session kClosing{S::kClosing, true, false, false, false};

struct Row {
  Session from;
  SessionEvent event;
  SessionState to;
  unsigned actions;
};

const Row kTable[] = {
    // Searching: only the keyboard, a transfer (which says that nothing is there) and the
    // close do anything; a readout waits without asking anything.
    {kSearching, E::kKeyboardOpened, S::kConnected, kNone},
    {kSearching, E::kKeyboardArrived, S::kSearching, kSearch},
    // Gone while being connected, before the window heard of it: the pass that opened it
    // searches no more, so the search starts again.
    {kSearching, E::kKeyboardGone, S::kSearching, kDropKeyboardJobs | kSearch},
    {kSearching, E::kReadoutOpened, S::kSearching, kSayNotFound},
    {kSearching, E::kTransferRequested, S::kTransferring, kPauseSearch | kRunTransfer},
    {kSearching, E::kCloseRequested, S::kClosing, kPauseSearch | kSendClose},
    {kSearchingForReadout, E::kKeyboardOpened, S::kReadingVersions, kQueryReadiness},
    // Connected.
    {kConnected, E::kKeyboardGone, S::kSearching, kDropKeyboardJobs | kSearch},
    {kConnected, E::kReadoutOpened, S::kReadingVersions, kQueryReadiness},
    {kConnected, E::kKeepAliveDue, S::kConnected, kIdentify},
    {kConnected, E::kTransferRequested, S::kTransferring, kPauseSearch | kRunTransfer},
    {kConnected, E::kCloseRequested, S::kClosing, kDropKeyboardJobs | kSendClose},
    {kConnectedAfterFirmware, E::kKeepAliveDue, S::kConnected, kNone},
    // Reading versions: one query at a time, the next one after the poll interval.
    {kReading, E::kKeyboardGone, S::kSearching,
     kStopPoll | kSayNotFound | kDropKeyboardJobs | kSearch},
    {kReading, E::kReadoutOpened, S::kReadingVersions, kStopPoll | kQueryReadiness},
    {kReading, E::kReadoutClosed, S::kConnected, kStopPoll},
    {kReading, E::kPollDue, S::kReadingVersions, kQueryReadiness},
    {kReading, E::kNotReady, S::kReadingVersions, kSchedulePoll},
    {kReading, E::kReady, S::kReadingVersions, kTellReady | kRequestVersions},
    {kReading, E::kVersionsAnswered, S::kConnected, kTellVersions},
    {kReading, E::kKeepAliveDue, S::kReadingVersions, kIdentify},
    {kReading, E::kTransferRequested, S::kTransferring, kStopPoll | kPauseSearch | kRunTransfer},
    {kReading, E::kCloseRequested, S::kClosing, kStopPoll | kDropKeyboardJobs | kSendClose},
    // Transferring: the transfer holds the link; what it leaves behind decides the next state.
    {kTransferring, E::kKeyboardGone, S::kTransferring, kDropKeyboardJobs},
    {kTransferring, E::kTransferRequested, S::kTransferring, kRefuseTransfer},
    {kTransferring, E::kTransferEnded, S::kConnected, kNone},
    {kTransferring, E::kFirmwareCompleted, S::kConnected, kNone},
    {kTransferring, E::kCloseRequested, S::kClosing,
     kStopTransfer | kDropKeyboardJobs | kCloseQuietly},
    {kTransferringWithoutKeyboard, E::kTransferEnded, S::kSearching, kSearch},
    {kTransferringBeforeVersions, E::kTransferEnded, S::kReadingVersions, kQueryReadiness},
    // Closing: nothing new starts.
    {kClosing, E::kTransferRequested, S::kClosing, kRefuseTransfer},
};

TEST(SessionMachineTest, EachStateDoesWhatTheTableSaysWithEachEvent) {
  for (const Row& row : kTable) {
    const SessionStep step = Advance(row.from, row.event);
    EXPECT_EQ(step.next.state, row.to)
        << SessionStateName(row.from.state) << " + " << SessionEventName(row.event);
    EXPECT_EQ(step.actions, row.actions)
        << SessionStateName(row.from.state) << " + " << SessionEventName(row.event);
  }
}

TEST(SessionMachineTest, EveryPairTheTableLeavesOutChangesNoStateAndDoesNothing) {
  std::set<std::pair<S, E>> named;
  for (const Row& row : kTable)
    named.insert({row.from.state, row.event});
  for (const Session& from : {kSearching, kConnected, kReading, kTransferring, kClosing}) {
    for (const SessionEvent event : kEvents) {
      if (named.count({from.state, event}) != 0) continue;
      const SessionStep step = Advance(from, event);
      EXPECT_EQ(step.next.state, from.state)
          << SessionStateName(from.state) << " + " << SessionEventName(event);
      EXPECT_EQ(step.actions, kNone)
          << SessionStateName(from.state) << " + " << SessionEventName(event);
    }
  }
}

TEST(SessionMachineTest, AReadoutOutlivesTheKeyboardAndStartsAfreshWhenItComesBack) {
  Session session = kReading;
  session = Advance(session, E::kKeyboardGone).next;
  // Polls nothing while the keyboard is away, however often the keep-alive comes.
  EXPECT_EQ(Advance(session, E::kKeepAliveDue).actions, kNone);
  EXPECT_EQ(Advance(session, E::kPollDue).actions, kNone);
  const SessionStep back = Advance(session, E::kKeyboardOpened);
  EXPECT_EQ(back.next.state, S::kReadingVersions);
  EXPECT_EQ(back.actions, kQueryReadiness);
  // Versions already read are read again from a keyboard that came back: it may be another.
  session = Advance(Advance(kReading, E::kVersionsAnswered).next, E::kKeyboardGone).next;
  EXPECT_EQ(Advance(session, E::kKeyboardOpened).next.state, S::kReadingVersions);
}

TEST(SessionMachineTest, TheKeepAliveStaysQuietFromAFirmwareTransferUntilTheClose) {
  Session session = Advance(kConnected, E::kTransferRequested).next;
  EXPECT_EQ(Advance(session, E::kKeepAliveDue).actions, kNone);
  session = Advance(session, E::kFirmwareCompleted).next;
  EXPECT_TRUE(session.busy);
  EXPECT_EQ(Advance(session, E::kKeepAliveDue).actions, kNone);
  // A failed transfer or a layout upload gives the keep-alive back at its end.
  session = Advance(Advance(kConnected, E::kTransferRequested).next, E::kTransferEnded).next;
  EXPECT_FALSE(session.busy);
  EXPECT_EQ(Advance(session, E::kKeepAliveDue).actions, kIdentify);
}

}  // namespace
}  // namespace quellmark
