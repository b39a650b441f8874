// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>

#include "cli/KeyboardSession.h"
#include "session/ProgramFolders.h"
#include "update/ImageTransfer.h"
#include "update/TransferOutcome.h"

namespace quellmark::cli {

class Cli;

// How a run ended, for a command that reports it as JSON: the failure it said, or the
// transfer's outcome once one ran.
struct TransferReport {
  std::string failure;
  std::optional<TransferOutcome> outcome;
};

// One run of a subcommand that sends an image to the keyboard: its session, its folders, and
// the transfer itself with its progress shown and Ctrl+C or SIGTERM turned into the transfer's stop
// request. Says how it ended and gives the exit status.
class TransferCommandRun {
 public:
  using Transfer =
      std::function<TransferOutcome(const TransferProgress& progress, std::stop_token stop)>;

  TransferCommandRun(Cli& cli, bool quiet);

  KeyboardSession& session() { return session_; }
  DeviceLink& link() { return session_.link(); }

  // Opens the keyboard, unless another program transfers to it, and holds it for a transfer for
  // the rest of the run: from the version readout of "firmware flash" and "firmware auto" to the
  // last block, nothing of another program reaches it, and the transfer goes to the keyboard
  // opened here. False once the failure or the refusal is reported.
  bool Open();

  // Where the copy and layout_config.bin go, and the folders automatic update searches.
  TransferFolders Folders() const;
  std::vector<std::filesystem::path> SearchFolders() const;

  // Keeps the failure or the outcome of this run in *|report| as well.
  void ReportTo(TransferReport* report) { report_ = report; }

  // A line on stdout, unless --quiet; its control characters (file names') escaped.
  void Say(const std::string& line);
  // "quellmarkctl: |line|" on stderr; kExitFailure.
  int Fail(const std::string& line);

  // Runs |transfer| and reports its outcome: kExitOk only when the keyboard accepted the last
  // block, kExitInterrupted when Ctrl+C stopped it, kExitTerminated when SIGTERM did, else
  // kExitFailure.
  int Run(const Transfer& transfer);
  // The signal that stopped (or came during) the last Run: SIGINT, SIGTERM, or 0 for none.
  int StopSignal() const { return stopSignal_; }

 private:
  Cli& cli_;
  const bool quiet_;
  const ProgramFolders folders_;
  KeyboardSession session_;
  NodeLockHold hold_;
  int stopSignal_ = 0;
  TransferReport* report_ = nullptr;
};

}  // namespace quellmark::cli
