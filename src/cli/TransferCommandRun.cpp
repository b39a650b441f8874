// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TransferCommandRun.h"

#include <signal.h>

#include <optional>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "cli/InterruptStop.h"
#include "cli/TerminalText.h"
#include "cli/TransferProgressPrinter.h"
#include "update/TransferLock.h"

namespace quellmark::cli {
// Carries one image transfer from opening the keyboard to an exit status. Open comes first: it
// opens the session and takes the hold, which this object keeps as a member. Run then gives the
// caller's transfer a progress callback and a stop token, and turns the returned outcome into a
// printed line and an exit code. Fail also copies its line into an attached report, while an
// interrupted run leaves only its outcome there.
TransferCommandRun::TransferCommandRun(Cli& cli, bool quiet)
    : cli_(cli),
      quiet_(quiet),
      folders_(cli.context().folders ? *cli.context().folders : ProgramFolders::ForThisProgram()),
      session_(cli.Transport(), cli.context().timings, cli.ChosenDevice()) {}

bool TransferCommandRun::Open() {
  // A keyboard that another program transfers to is not even opened.
  const ExchangeResult opened = session_.Open();
  // Told apart from other failures so that the message is built from the path and detail of the
  // busy keyboard.
  if (opened.outcome == Outcome::kBusy) {
    Fail(DescribeOutcome(BusyOutcome(opened.path, opened.detail)).English());
    return false;
  }
  if (!opened) {
    Fail(DescribeFailure(opened));
    return false;
  }
  Result<NodeLockHold, TransferOutcome> hold =
      HoldKeyboardForTransfer(link(), cli_.context().transferTimings, {});
  if (!hold) {
    Fail(DescribeOutcome(hold.error()).English());
    return false;
  }
  // Moved into the member so that the hold outlasts this function and stays with the run object.
  hold_ = std::move(*hold);
  return true;
}

TransferFolders TransferCommandRun::Folders() const {
  return {FileSystemPath(folders_.writable)};
}

std::vector<std::filesystem::path> TransferCommandRun::SearchFolders() const {
  std::vector<std::filesystem::path> folders;
  for (const QString& folder : folders_.SearchFolders())
    folders.push_back(FileSystemPath(folder));
  return folders;
}

void TransferCommandRun::Say(const std::string& line) {
  if (!quiet_) cli_.context().out << TerminalText(line) << "\n" << std::flush;
}

int TransferCommandRun::Fail(const std::string& line) {
  // |quiet_| plays no part here: errors are printed with --quiet too.
  if (report_ != nullptr) report_->failure = line;
  cli_.PrintError(line);
  return kExitFailure;
}

int TransferCommandRun::Run(const Transfer& transfer) {
  using Style = TransferProgressPrinter::Style;
  TransferProgressPrinter printer(cli_.context().out, quiet_ ? Style::kQuiet
                                                      : cli_.context().outIsTerminal
                                                          ? Style::kBar
                                                          : Style::kLines);
  TransferOutcome outcome;
  bool interrupted = false;
  int stopSignal = 0;
  {
    // Ctrl+C and SIGTERM stop the transfer only while it runs, from finding the keyboard and
    // copying the file to the last block; before and after, they end the program, which then
    // has nothing to clean up.
    InterruptStop interrupt;
    outcome = transfer(
        [&printer](std::uint64_t sent, std::uint64_t total) { printer.Update(sent, total); },
        interrupt.token());
    // Read inside the block because |interrupt| is gone after it, and both values help choose the
    // exit status.
    interrupted = interrupt.Interrupted();
    stopSignal = interrupt.StopSignal();
  }
  stopSignal_ = stopSignal;
  if (report_ != nullptr) report_->outcome = outcome;
  printer.Finish(outcome);
  if (outcome.Completed()) {
    Say(DescribeOutcome(outcome).English());
    return kExitOk;
  }
  // Both tests are needed: a signal can arrive while the transfer fails for another reason, such
  // as a missing reply, and that remains an ordinary failure.
  if (interrupted && outcome.cause == Outcome::kStopped) {
    if (stopSignal == SIGTERM) {
      cli_.PrintError("terminated: " + DescribeOutcome(outcome).English());
      return kExitTerminated;
    }
    cli_.PrintError("interrupted: " + DescribeOutcome(outcome).English());
    return kExitInterrupted;
  }
  return Fail(DescribeOutcome(outcome).English());
}

}  // namespace quellmark::cli
