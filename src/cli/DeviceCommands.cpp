// SPDX-License-Identifier: GPL-3.0-or-later
// The subcommands that talk to the keyboard: list, identify, count, reset, close, demo.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "cli/Cli.h"
#include "cli/CommandFailure.h"
#include "cli/CommandGroups.h"
#include "cli/DeviceChoice.h"
#include "cli/KeyboardSession.h"
#include "cli/OpenKeyboard.h"
#include "cli/TerminalText.h"

namespace quellmark::cli {
namespace {

using nlohmann::json;

// One run of a device subcommand: its session, and how it reports in text or JSON.
class DeviceRun {
 public:
  DeviceRun(Cli& cli, bool jsonOutput)
      : cli_(cli),
        json_(jsonOutput),
        session_(cli.Transport(), cli.context().timings, cli.ChosenDevice()) {}

  KeyboardSession& session() { return session_; }
  bool wantsJson() const { return json_; }
  std::ostream& out() { return cli_.context().out; }

  // Says what failed, on stderr and, with --json, as the run's JSON document.
  int Fail(const ExchangeResult& result) {
    const CommandFailure failure = FailureOf(result);
    cli_.PrintError(failure.message);
    if (json_) cli_.PrintJson(FailureJson(failure));
    return kExitFailure;
  }
  // Finds and opens the keyboard; false once the failure is reported.
  bool Open() {
    const ExchangeResult opened = OpenWaitingForTransfer(cli_, session_);
    if (!opened) Fail(opened);
    return static_cast<bool>(opened);
  }
  void PrintJson(const json& object) { cli_.PrintJson(object); }

 private:
  Cli& cli_;
  const bool json_;
  KeyboardSession session_;
};

int List(Cli& cli, bool jsonOutput) {
  // Every keyboard, also with --device: the list is where a user picks the path.
  KeyboardSession all(cli.Transport(), cli.context().timings);
  const std::vector<HidInterfaceInfo> keyboards = all.ListKeyboards();
  // The one the other commands use: the chosen one, else the first, which the search takes.
  const std::string& chosen = cli.ChosenDevice();
  const auto used = [&](std::size_t index) {
    return chosen.empty() ? index == 0 : keyboards[index].path == chosen;
  };
  json listed = json::array();
  for (std::size_t i = 0; i < keyboards.size(); ++i) {
    const HidInterfaceInfo& info = keyboards[i];
    if (jsonOutput) {
      listed.push_back({{"path", info.path},
                        {"vendorId", UsbId(info.vendorId)},
                        {"productId", UsbId(info.productId)},
                        {"release", UsbId(info.releaseNumber)},
                        {"used", used(i)}});
    } else {
      cli.context().out << TerminalText(info.path) << "\tvendor " << UsbId(info.vendorId)
                        << "\tproduct " << UsbId(info.productId) << "\trelease "
                        << UsbId(info.releaseNumber) << (used(i) ? "\tused" : "") << "\n";
    }
  }
  const bool chosenListed =
      std::any_of(keyboards.begin(), keyboards.end(),
                  [&](const HidInterfaceInfo& info) { return info.path == chosen; });
  if (!chosen.empty() && !chosenListed) {
    // The one JSON document of a failed run is its error.
    const CommandFailure failure{
        "list", "not-found", DescribeChosenKeyboardMissing(cli.Transport().Enumerate(), chosen)};
    cli.PrintError(failure.message);
    if (jsonOutput) cli.PrintJson(FailureJson(failure));
    return kExitFailure;
  }
  if (jsonOutput) cli.PrintJson({{"keyboards", listed}});
  // Finding none is an answer, not a failure.
  if (keyboards.empty()) cli.PrintError("no Quellmark keyboard found");
  return kExitOk;
}

int Identify(Cli& cli, bool jsonOutput) {
  DeviceRun run(cli, jsonOutput);
  if (!run.Open()) return kExitFailure;
  const ExchangeResult identified = run.session().Identify();
  if (!identified) return run.Fail(identified);
  if (run.wantsJson()) {
    run.PrintJson({{"path", run.session().path()}, {"identified", true}});
  } else {
    run.out() << "identified\n";
  }
  return kExitOk;
}

int Count(Cli& cli, bool jsonOutput) {
  DeviceRun run(cli, jsonOutput);
  if (!run.Open()) return kExitFailure;
  const ExchangeResult read = run.session().ReadCount();
  if (!read) return run.Fail(read);
  if (run.wantsJson()) {
    run.PrintJson({{"path", run.session().path()}, {"count", *read.count}});
  } else {
    run.out() << *read.count << "\n";
  }
  return kExitOk;
}

int Reset(Cli& cli, bool jsonOutput) {
  DeviceRun run(cli, jsonOutput);
  if (!run.Open()) return kExitFailure;
  if (const ExchangeResult reset = run.session().ResetCount(); !reset) return run.Fail(reset);
  const ExchangeResult read = run.session().ReadCount();
  if (!read) return run.Fail(read);
  if (run.wantsJson()) {
    run.PrintJson({{"path", run.session().path()}, {"reset", true}, {"count", *read.count}});
  } else {
    run.out() << *read.count << "\n";
  }
  return kExitOk;
}

int Close(Cli& cli, bool /*jsonOutput*/) {
  DeviceRun run(cli, false);
  if (!run.Open()) return kExitFailure;
  if (const ExchangeResult closed = run.session().Close(); !closed) return run.Fail(closed);
  run.out() << "closed\n";
  return kExitOk;
}

int Demo(Cli& cli, bool /*jsonOutput*/) {
  DeviceRun run(cli, false);
  if (!run.Open()) return kExitFailure;
  KeyboardSession& session = run.session();
  run.out() << "found: " << TerminalText(session.path()) << "\n";
  using Step = ExchangeResult (KeyboardSession::*)();
  const std::pair<Step, const char*> steps[] = {
      {&KeyboardSession::Identify, "identify: ok"}, {&KeyboardSession::Identify, "identify: ok"},
      {&KeyboardSession::ReadCount, "count: "},     {&KeyboardSession::ResetCount, "reset: ok"},
      {&KeyboardSession::ReadCount, "count: "},     {&KeyboardSession::Close, "close: ok"},
  };
  for (const auto& [step, line] : steps) {
    const ExchangeResult result = (session.*step)();
    if (!result) return run.Fail(result);
    run.out() << line;
    if (result.count) run.out() << *result.count;
    run.out() << "\n";
  }
  return kExitOk;
}

// A subcommand with an optional --json flag, listed under |group| in --help; |run| gets the
// flag's value.
void AddCommand(Cli& cli, const char* name, const char* description, bool withJson,
                int (*run)(Cli&, bool), const char* group = "Subcommands") {
  CLI::App* command = cli.app().add_subcommand(name, description);
  command->group(group);
  auto jsonFlag = std::make_shared<bool>(false);
  if (withJson) command->add_flag("--json", *jsonFlag, "print one JSON object instead of text");
  cli.SetAction(*command, [&cli, run, jsonFlag] { return run(cli, *jsonFlag); });
}

}  // namespace

void AddDeviceCommands(Cli& cli) {
  // What a keyboard owner uses; the rest are for looking into the keyboard's protocol.
  const char* const diagnosis = "Diagnosis";
  AddCommand(cli, "list", "list the keyboards present; \"used\" marks the one commands use", true,
             List);
  AddCommand(cli, "identify", "identify this program to the keyboard", true, Identify, diagnosis);
  AddCommand(cli, "count", "print the keyboard's click count", true, Count);
  AddCommand(cli, "reset", "reset the click count, then print the new count", true, Reset);
  AddCommand(cli, "close", "send the close command", false, Close, diagnosis);
  AddCommand(cli, "demo", "find, identify twice, read, reset, read again and close, one line each",
             false, Demo, diagnosis);
}

}  // namespace quellmark::cli
