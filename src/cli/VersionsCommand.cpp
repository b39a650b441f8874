// SPDX-License-Identifier: GPL-3.0-or-later
// quellmarkctl versions: the firmware versions of the keyboard's two processors, as the update
// dialog reads and shows them.
#include <CLI/CLI.hpp>
#include <memory>
#include <nlohmann/json.hpp>

#include "cli/Cli.h"
#include "cli/CommandFailure.h"
#include "cli/CommandGroups.h"
#include "cli/KeyboardSession.h"
#include "cli/OpenKeyboard.h"
#include "cli/TimedVersionReadout.h"
#include "update/Processor.h"

namespace quellmark::cli {
namespace {

using nlohmann::json;

// Adds the versions subcommand and carries it out. The parser fills one shared VersionsOptions,
// and Versions later reads it, opens the keyboard, reads the versions within the time limit and
// prints JSON or text. Failures of opening and of reading both end in Fail, so they share a step
// name and an exit status. A keyboard that answers without knowing its versions counts as a
// success.
struct VersionsOptions {
  double timeoutSeconds = kDefaultReadyTimeoutSeconds;
  bool json = false;
};

json ProcessorJson(const VersionRecord& record, Processor processor) {
  return {{"version", record.DisplayedVersion(processor)},
          {"number", record.NumberText(processor)},
          {"model", record.ModelText(processor)}};
}

int Fail(Cli& cli, const VersionsOptions& options, CommandFailure failure) {
  // Opening the keyboard is part of reading its versions, for scripts as for the user.
  failure.step = kReadVersionsStep;
  // The error line is printed with --json too; the JSON object comes in addition to it.
  cli.PrintError(failure.message);
  if (options.json) cli.PrintJson(FailureJson(failure));
  return kExitFailure;
}

int Versions(Cli& cli, const VersionsOptions& options) {
  KeyboardSession session(cli.Transport(), cli.context().timings, cli.ChosenDevice());
  if (const ExchangeResult opened = OpenWaitingForTransfer(cli, session); !opened) {
    return Fail(cli, options, FailureOf(opened));
  }
  const std::chrono::duration<double> limit(options.timeoutSeconds);
  const VersionReadout readout = ReadVersionsWithin(session, limit, cli.context().readoutTimings);
  if (const auto failure = DescribeReadoutFailure(readout, session, limit)) {
    return Fail(cli, options, *failure);
  }
  // The record is present here, because a readout that gave none has been described as a failure
  // and returned above. The reference points into |readout|, which must stay alive as long as it
  // is used.
  const VersionRecord& record = *readout.record;

  const std::string text = FirmwareVersionsText(record).English();
  if (options.json) {
    // These three keys are there on every success, but the two processor objects are added only
    // for known versions. A script should look at "unknown" before it reads them.
    json object = {{"path", session.path()}, {"text", text}, {"unknown", record.IsUnknown()}};
    if (!record.IsUnknown()) {
      object["bluetooth"] = ProcessorJson(record, Processor::kBluetooth);
      object["mainboard"] = ProcessorJson(record, Processor::kMainboard);
    }
    cli.PrintJson(object);
    return kExitOk;
  }
  std::ostream& out = cli.context().out;
  out << text << "\n";
  // The text line already says that the versions are unknown, so there are no numbers or models to
  // add.
  if (record.IsUnknown()) return kExitOk;
  for (const Processor processor : {Processor::kBluetooth, Processor::kMainboard}) {
    out << ProcessorName(processor) << " number: " << record.NumberText(processor) << "\n"
        << ProcessorName(processor) << " model: " << record.ModelText(processor) << "\n";
  }
  return kExitOk;
}

}  // namespace

void AddVersionsCommand(Cli& cli) {
  CLI::App* versions = cli.app().add_subcommand(
      "versions", "print the firmware versions of the keyboard's two processors");
  versions->footer(
      "Waits until the keyboard reports ready, then prints the versions as the update dialog\n"
      "shows them, then the number and model texts that automatic update compares, one a\n"
      "line. A keyboard that does not know its versions prints \"Firmware Versions:Unknown\".\n"
      "A version reply that does not come, or a keyboard unplugged meanwhile, exits 1.");
  // Shared because the parser writes to these fields and the action reads them after this function
  // has returned. The action's copy of the pointer keeps them alive; |cli| is captured by
  // reference and must outlive the action.
  auto options = std::make_shared<VersionsOptions>();
  // A value outside the range is turned down while parsing, before the keyboard is opened. The
  // default in the help text is the field's present value, 10, so it follows the constant that
  // initializes it.
  versions
      ->add_option("--timeout", options->timeoutSeconds,
                   "how long to wait for the keyboard to report ready, in seconds, 0 to 86400")
      ->type_name("SECONDS")
      ->check(CLI::Range(0.0, 86400.0))
      ->capture_default_str();
  versions->add_flag("--json", options->json, "print one JSON object instead of text");
  cli.SetAction(*versions, [&cli, options] { return Versions(cli, *options); });
}

}  // namespace quellmark::cli
