// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

namespace quellmark {

// What the keyboard session is doing. Every worker job is one exchange; only a transfer holds
// the link across exchanges.
enum class SessionState {
  kSearching,        // no keyboard open: a search pass runs every search period
  kConnected,        // open and idle but for the keep-alive
  kReadingVersions,  // open; the update dialog waits for readiness, then the versions
  kTransferring,     // a transfer holds the link: no search, no keep-alive, no readout
  kClosing,          // the close has begun: nothing new starts
};

// What happens to the session. Answers to the readout's exchanges arrive as events; an answer
// for a keyboard that has gone, or for an earlier opening of the dialog, never gets here.
enum class SessionEvent {
  kKeyboardOpened,     // a search pass opened the keyboard (its connect sequence is queued)
  kKeyboardArrived,    // the watcher saw the keyboard's interface come
  kKeyboardGone,       // it was removed, or the link closed by itself
  kReadoutOpened,      // the update dialog opened and wants the versions
  kReadoutClosed,      // it closed
  kPollDue,            // the poll interval after a "not ready" has passed
  kNotReady,           // a readiness query was answered "not yet", or not at all
  kReady,              // a readiness query was answered "ready"
  kVersionsAnswered,   // the version request ended, with versions or without
  kKeepAliveDue,       // the keep-alive period has passed
  kTransferRequested,  // a firmware update or a layout upload was asked for
  kTransferEnded,      // it ended, short of a completed firmware update
  kFirmwareCompleted,  // the keyboard accepted a firmware image's last block
  kCloseRequested,     // the window is closing
};

// What the controller does on a step, as flags.
namespace session_action {
inline constexpr unsigned kNone = 0;
inline constexpr unsigned kSearch = 1U << 0;            // post a search pass now
inline constexpr unsigned kPauseSearch = 1U << 1;       // a pass under way or queued ends at once
inline constexpr unsigned kDropKeyboardJobs = 1U << 2;  // queued jobs for this keyboard go
inline constexpr unsigned kQueryReadiness = 1U << 3;    // post one readiness query
inline constexpr unsigned kSchedulePoll = 1U << 4;      // kPollDue after the poll interval
inline constexpr unsigned kStopPoll = 1U << 5;          // no kPollDue is coming any more
inline constexpr unsigned kRequestVersions = 1U << 6;   // post the version request
inline constexpr unsigned kTellReady = 1U << 7;         // the dialog may enable its buttons
inline constexpr unsigned kTellVersions = 1U << 8;      // the dialog shows what was read
inline constexpr unsigned kSayNotFound = 1U << 9;       // "Can't find device!" to the log, once
inline constexpr unsigned kIdentify = 1U << 10;         // post the keep-alive identification
inline constexpr unsigned kRunTransfer = 1U << 11;      // post the transfer
inline constexpr unsigned kRefuseTransfer = 1U << 12;   // another holds the link, or closing
inline constexpr unsigned kStopTransfer = 1U << 13;     // the transfer ends at its next step
inline constexpr unsigned kSendClose = 1U << 14;        // post the close command
inline constexpr unsigned kCloseQuietly = 1U << 15;     // post closing the link, no command
}  // namespace session_action

// The session with the facts its steps depend on.
struct Session {
  SessionState state = SessionState::kSearching;
  bool open = false;          // the keyboard is open
  bool readoutOpen = false;   // the update dialog is open and wants the versions
  bool versionsRead = false;  // the versions of this connection reached this opening
  bool busy = false;          // the keep-alive stays quiet (a transfer and its completion)

  bool operator==(const Session&) const = default;
};

struct SessionStep {
  Session next;
  unsigned actions = session_action::kNone;
};

// The one place that says what each state does with each event.
SessionStep Advance(const Session& session, SessionEvent event);

std::string_view SessionStateName(SessionState state);
std::string_view SessionEventName(SessionEvent event);

}  // namespace quellmark
