// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <optional>
#include <ostream>

#include "cli/DoctorFacts.h"
#include "device/HidTransport.h"
#include "device/LinkTimings.h"
#include "session/ProgramFolders.h"
#include "update/ReadoutTimings.h"
#include "update/TransferTimings.h"

namespace quellmark::cli {

// Exit statuses of quellmarkctl.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;        // keyboard missing, an exchange failed, a bad file
inline constexpr int kExitUsage = 2;          // the command line itself is wrong
inline constexpr int kExitInterrupted = 130;  // Ctrl+C stopped a transfer, as shells count it
inline constexpr int kExitTerminated = 143;   // SIGTERM stopped a transfer, as shells count it

// Where a run of the tool writes, and what it talks to.
struct CliContext {
  std::ostream& out;
  std::ostream& err;
  // The keyboard's transport; null lets --virtual-keyboard choose between the built-in virtual
  // keyboard and hidapi. Tests put their own virtual keyboard here.
  HidTransport* transport = nullptr;
  LinkTimings timings{};
  ReadoutTimings readoutTimings{};
  TransferTimings transferTimings{};
  // How long a command waits for another program's transfer to the keyboard to end.
  std::chrono::milliseconds busyWait{30000};
  // Where the transfer copy and layout_config.bin go and where automatic update looks; nullopt:
  // the running program's folders, as the desktop program chooses them.
  std::optional<ProgramFolders> folders{};
  // Whether |out| is a terminal, where a transfer's progress is a bar redrawn in place.
  bool outIsTerminal = false;
  // What interactive commands read their lines from; they run only when it is a terminal.
  // -1: no input at all.
  int inFd = -1;
  // Whether |inFd| is a terminal, where the firmware commands ask before they send. Tests set
  // it to drive the question through a pipe.
  bool inIsTerminal = false;
  // Where "doctor" looks for the udev rule, the locks, the seats and Qt's plugins; nullopt:
  // this system's places.
  std::optional<DoctorPlaces> doctorPlaces{};
};

}  // namespace quellmark::cli
