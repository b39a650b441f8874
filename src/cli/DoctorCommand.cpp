// SPDX-License-Identifier: GPL-3.0-or-later
// quellmarkctl doctor: why the keyboard "does not work", checked in the order a user would look.
#include <CLI/CLI.hpp>
#include <memory>
#include <nlohmann/json.hpp>

#include "cli/Cli.h"
#include "cli/CommandGroups.h"
#include "cli/DoctorChecks.h"
#include "cli/DoctorGathering.h"
#include "cli/TerminalText.h"
#include "session/ProgramFolders.h"

namespace quellmark::cli {
namespace {

// Runs the diagnosis and prints it as text or as one JSON object. Doctor gathers the facts once,
// has Diagnose judge them, and takes both the printed checks and the exit status from the same
// list, so the two cannot disagree. StateWord gives the words that go into the JSON, StateMark the
// signs for the text. AddDoctorCommand only registers the subcommand; the work starts when its
// action is called.
const char* StateWord(DoctorCheck::State state) {
  switch (state) {
    case DoctorCheck::State::kPassed:
      return "passed";
    case DoctorCheck::State::kFailed:
      return "failed";
    case DoctorCheck::State::kSkipped:
      // Leaves for the return below the switch, which also answers for a value outside the enum.
      break;
  }
  return "skipped";
}

const char* StateMark(DoctorCheck::State state) {
  switch (state) {
    case DoctorCheck::State::kPassed:
      return "\u2714";
    case DoctorCheck::State::kFailed:
      return "\u2717";
    case DoctorCheck::State::kSkipped:
      break;
  }
  return "-";
}

int Doctor(Cli& cli, bool jsonOutput) {
  const CliContext& context = cli.context();
  // Folders set in the context win; the program's own are worked out only when there are none.
  const ProgramFolders folders =
      context.folders ? *context.folders : ProgramFolders::ForThisProgram();
  const DoctorFacts facts = GatherDoctorFacts(
      cli.Transport(), cli.ChosenDevice(), FileSystemPath(folders.writable).string(),
      context.doctorPlaces ? *context.doctorPlaces : DoctorPlaces{});
  const std::vector<DoctorCheck> checks = Diagnose(facts);
  const bool passed = AllPassed(checks);
  if (jsonOutput) {
    nlohmann::json listed = nlohmann::json::array();
    for (const DoctorCheck& check : checks) {
      nlohmann::json item{
          {"check", check.name}, {"result", StateWord(check.state)}, {"finding", check.finding}};
      // The key is left out rather than set to an empty string, so a reader of the JSON has to
      // test for it.
      if (!check.nextStep.empty()) item["next"] = check.nextStep;
      listed.push_back(item);
    }
    cli.PrintJson({{"checks", listed}, {"passed", passed}});
  } else {
    for (const DoctorCheck& check : checks) {
      context.out << StateMark(check.state) << " " << check.name << ": "
                  << TerminalText(check.finding) << "\n";
      if (!check.nextStep.empty())
        context.out << "  next: " << TerminalText(check.nextStep) << "\n";
    }
  }
  return passed ? kExitOk : kExitFailure;
}

}  // namespace

void AddDoctorCommand(Cli& cli) {
  CLI::App* doctor = cli.app().add_subcommand(
      "doctor",
      "Checks, in order, why the keyboard would not work, and says what to do.\n"
      "One line a check, marked with a tick when it passed, with a cross and the next step when "
      "it failed, and with a dash when there is nothing to check (no keyboard, or one without a "
      "node): the keyboard and its "
      "interfaces; its command interface's node and who may open it; the udev rule, whether udev "
      "applied it and the seat it gives the node to; whether you can open the node; whether a "
      "transfer holds it (the process and its program); the window's Qt platform plugin; the "
      "data folder, app.ini and layout_config.bin. Nothing is sent to the keyboard. Exit status "
      "0 only when no check failed.");
  // Shared, because CLI11 keeps a reference to the bool and writes to it while parsing, after this
  // function has returned; the action's copy of the pointer keeps it alive.
  auto jsonFlag = std::make_shared<bool>(false);
  doctor->add_flag("--json", *jsonFlag, "print one JSON object instead of text");
  cli.SetAction(*doctor, [&cli, jsonFlag] { return Doctor(cli, *jsonFlag); });
}

}  // namespace quellmark::cli
