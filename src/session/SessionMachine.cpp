// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/SessionMachine.h"

namespace quellmark {
namespace {

using namespace session_action;

// Where an open keyboard goes when nothing holds it: to the readout when the dialog still waits
// for this connection's versions, else idle.
SessionStep Settle(Session s, unsigned actions) {
  if (!s.open) {
    s.state = SessionState::kSearching;
    return {s, actions | kSearch};
  }
  if (s.readoutOpen && !s.versionsRead) {
    s.state = SessionState::kReadingVersions;
    return {s, actions | kQueryReadiness};
  }
  s.state = SessionState::kConnected;
  return {s, actions};
}

SessionStep Gone(Session s, unsigned actions) {
  s.open = false;
  s.versionsRead = false;
  s.state = SessionState::kSearching;
  return {s, actions | kDropKeyboardJobs | kSearch};
}

SessionStep OpenReadout(Session s) {
  s.readoutOpen = true;
  s.versionsRead = false;
  return {s, kNone};
}

SessionStep Transfer(Session s, unsigned actions) {
  s.state = SessionState::kTransferring;
  s.busy = true;
  return {s, actions | kPauseSearch | kRunTransfer};
}

SessionStep Searching(Session s, SessionEvent event) {
  switch (event) {
    case SessionEvent::kKeyboardOpened:
      s.open = true;
      return Settle(s, kNone);
    case SessionEvent::kKeyboardArrived:
      return {s, kSearch};
    case SessionEvent::kKeyboardGone:
      // Gone while being connected, before the window heard of it: the pass that opened it
      // searches no more, so a new search must start or it is never found again.
      return Gone(s, kNone);
    case SessionEvent::kReadoutOpened: {
      // Nothing is asked of a keyboard that is not there; the readout starts when it comes.
      SessionStep step = OpenReadout(s);
      step.actions |= kSayNotFound;
      return step;
    }
    case SessionEvent::kReadoutClosed:
      s.readoutOpen = false;
      return {s, kNone};
    case SessionEvent::kTransferRequested:
      // Runs to say that nothing is connected, as a transfer without a keyboard does.
      return Transfer(s, kNone);
    case SessionEvent::kCloseRequested:
      s.state = SessionState::kClosing;
      return {s, kPauseSearch | kSendClose};
    default:
      return {s, kNone};
  }
}

SessionStep Connected(Session s, SessionEvent event) {
  switch (event) {
    case SessionEvent::kKeyboardGone:
      return Gone(s, kNone);
    case SessionEvent::kReadoutOpened:
      return Settle(OpenReadout(s).next, kNone);
    case SessionEvent::kReadoutClosed:
      s.readoutOpen = false;
      return {s, kNone};
    case SessionEvent::kKeepAliveDue:
      return {s, s.busy ? kNone : kIdentify};
    case SessionEvent::kTransferRequested:
      return Transfer(s, kNone);
    case SessionEvent::kCloseRequested:
      s.state = SessionState::kClosing;
      return {s, kDropKeyboardJobs | kSendClose};
    default:
      return {s, kNone};
  }
}

SessionStep ReadingVersions(Session s, SessionEvent event) {
  switch (event) {
    case SessionEvent::kKeyboardGone:
      // The readout waits for the keyboard to come back instead of querying a closed link.
      return Gone(s, kStopPoll | kSayNotFound);
    case SessionEvent::kReadoutOpened:
      // A new opening starts afresh; answers for the old one are not taken.
      return {OpenReadout(s).next, kStopPoll | kQueryReadiness};
    case SessionEvent::kReadoutClosed:
      s.readoutOpen = false;
      s.state = SessionState::kConnected;
      return {s, kStopPoll};
    case SessionEvent::kPollDue:
      return {s, kQueryReadiness};
    case SessionEvent::kNotReady:
      return {s, kSchedulePoll};
    case SessionEvent::kReady:
      return {s, kTellReady | kRequestVersions};
    case SessionEvent::kVersionsAnswered:
      s.versionsRead = true;
      s.state = SessionState::kConnected;
      return {s, kTellVersions};
    case SessionEvent::kKeepAliveDue:
      return {s, s.busy ? kNone : kIdentify};
    case SessionEvent::kTransferRequested:
      // The readout goes on after the transfer, if the dialog still waits for it.
      return Transfer(s, kStopPoll);
    case SessionEvent::kCloseRequested:
      s.state = SessionState::kClosing;
      return {s, kStopPoll | kDropKeyboardJobs | kSendClose};
    default:
      return {s, kNone};
  }
}

SessionStep Transferring(Session s, SessionEvent event) {
  switch (event) {
    case SessionEvent::kKeyboardOpened:
      // A firmware update finds the keyboard itself.
      s.open = true;
      return {s, kNone};
    case SessionEvent::kKeyboardGone:
      // The transfer sees the closed link and ends; the search starts after it.
      s.open = false;
      s.versionsRead = false;
      return {s, kDropKeyboardJobs};
    case SessionEvent::kReadoutOpened:
      return OpenReadout(s);
    case SessionEvent::kReadoutClosed:
      s.readoutOpen = false;
      return {s, kNone};
    case SessionEvent::kTransferRequested:
      return {s, kRefuseTransfer};
    case SessionEvent::kTransferEnded:
      s.busy = false;
      return Settle(s, kNone);
    case SessionEvent::kFirmwareCompleted:
      // The keep-alive stays quiet while the completion dialog counts down, until the close.
      return Settle(s, kNone);
    case SessionEvent::kCloseRequested:
      // The keyboard is in the middle of an image: a command would be taken for image data.
      s.state = SessionState::kClosing;
      return {s, kStopTransfer | kDropKeyboardJobs | kCloseQuietly};
    default:
      return {s, kNone};
  }
}

}  // namespace

SessionStep Advance(const Session& session, SessionEvent event) {
  switch (session.state) {
    case SessionState::kSearching:
      return Searching(session, event);
    case SessionState::kConnected:
      return Connected(session, event);
    case SessionState::kReadingVersions:
      return ReadingVersions(session, event);
    case SessionState::kTransferring:
      return Transferring(session, event);
    case SessionState::kClosing:
      return {session, event == SessionEvent::kTransferRequested ? kRefuseTransfer : kNone};
  }
  return {session, kNone};
}

std::string_view SessionStateName(SessionState state) {
  switch (state) {
    case SessionState::kSearching:
      return "searching";
    case SessionState::kConnected:
      return "connected";
    case SessionState::kReadingVersions:
      return "reading versions";
    case SessionState::kTransferring:
      return "transferring";
    case SessionState::kClosing:
      return "closing";
  }
  return "?";
}

std::string_view SessionEventName(SessionEvent event) {
  switch (event) {
    case SessionEvent::kKeyboardOpened:
      return "keyboard opened";
    case SessionEvent::kKeyboardArrived:
      return "keyboard arrived";
    case SessionEvent::kKeyboardGone:
      return "keyboard gone";
    case SessionEvent::kReadoutOpened:
      return "readout opened";
    case SessionEvent::kReadoutClosed:
      return "readout closed";
    case SessionEvent::kPollDue:
      return "poll due";
    case SessionEvent::kNotReady:
      return "not ready";
    case SessionEvent::kReady:
      return "ready";
    case SessionEvent::kVersionsAnswered:
      return "versions answered";
    case SessionEvent::kKeepAliveDue:
      return "keep-alive due";
    case SessionEvent::kTransferRequested:
      return "transfer requested";
    case SessionEvent::kTransferEnded:
      return "transfer ended";
    case SessionEvent::kFirmwareCompleted:
      return "firmware completed";
    case SessionEvent::kCloseRequested:
      return "close requested";
  }
  return "?";
}

}  // namespace quellmark
