#include "cli/TransferCommandRun.h"

#include "cli/Cli.h"
#include "cli/InterruptStop.h"
#include "cli/TransferProgressPrinter.h"

namespace quellmark::cli {
TransferCommandRun::TransferCommandRun(Cli& cli, bool quiet)
    : cli_(cli),
      quiet_(quiet),
      folders_(cli.context().folders ? *cli.context().folders : ProgramFolders::ForThisProgram()),
      session_(cli.Transport(), cli.context().timings) {}

bool TransferCommandRun::Open() {
  const ExchangeResult opened = session_.Open();
  if (!opened) Fail(DescribeFailure(opened));
  return static_cast<bool>(opened);
}

TransferFolders TransferCommandRun::Folders() const {
  return folders_.ForTransfers();
}

std::vector<std::filesystem::path> TransferCommandRun::SearchFolders() const {
  std::vector<std::filesystem::path> folders;
  for (const QString& folder : folders_.SearchFolders())
    folders.push_back(FileSystemPath(folder));
  return folders;
}

void TransferCommandRun::Say(const std::string& line) {
  if (!quiet_) cli_.context().out << line << "\n" << std::flush;
}

int TransferCommandRun::Fail(const std::string& line) {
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
  {
    // Ctrl+C stops the transfer only while it runs; before and after it ends the program.
    InterruptStop interrupt;
    outcome = transfer(
        [&printer](std::uint64_t sent, std::uint64_t total) { printer.Update(sent, total); },
        interrupt.token());
    interrupted = interrupt.Interrupted();
  }
  printer.Finish(outcome);
  if (outcome.Completed()) {
    Say(DescribeOutcome(outcome));
    return kExitOk;
  }
  if (interrupted && outcome.end == TransferEnd::kStopped) {
    cli_.PrintError("interrupted: " + DescribeOutcome(outcome));
    return kExitInterrupted;
  }
  return Fail(DescribeOutcome(outcome));
}

}  // namespace quellmark::cli
