// SPDX-License-Identifier: GPL-3.0-or-later
// quellmarkctl firmware flash and firmware auto: the update dialog's two Update buttons.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <system_error>

#include "cli/Cli.h"
#include "cli/CommandFailure.h"
#include "cli/CommandGroups.h"
#include "cli/FirmwarePreview.h"
#include "cli/SendConfirmation.h"
#include "cli/TerminalText.h"
#include "cli/TimedVersionReadout.h"
#include "cli/TransferCommandRun.h"
#include "cli/TransferOutcomeJson.h"
#include "update/AutoUpdatePlan.h"
#include "update/FirmwareUpdate.h"
#include "update/KeyboardVersionTexts.h"
#include "update/SegmentFileName.h"
#include "update/SegmentFileSearch.h"
#include "update/TransferCopy.h"
#include "update/TransferOutcome.h"

namespace quellmark::cli {
namespace {

// Sends a firmware segment to the keyboard: a file the user names, or one picked by comparing
// versions. Flash and Auto both refuse first when nobody can be asked, open the keyboard through a
// TransferCommandRun, read its versions and end in ConfirmAndSend, which shows a preview, asks and
// runs the transfer. The options are filled while the command line is parsed, and each action
// passes them on with a new FirmwareResult. The outcome or the reason for stopping collects in
// that result, from which PrintFirmwareJson writes the document once the command has ended.
struct FlashOptions {
  std::string file;
  std::optional<Processor> processor;
  double timeoutSeconds = kDefaultReadyTimeoutSeconds;
  bool yes = false;
  bool quiet = false;
  bool json = false;
};

// No processor here: each decision of the update plan brings its own. Without a folder the run's
// search folders are used.
struct AutoOptions {
  std::optional<std::string> folder;
  double timeoutSeconds = kDefaultReadyTimeoutSeconds;
  bool yes = false;
  bool quiet = false;
  bool json = false;
};

// What --json prints when the command ends: the transfer's end, or why none ran.
struct FirmwareResult {
  // Written by the run, through the pointer given to ReportTo, or by FailBeforeRun while there is
  // no run yet.
  TransferReport report;
  std::optional<std::filesystem::path> file;
  std::optional<Processor> processor;
  std::string nothingToSend;  // firmware auto found nothing newer: what it said
};

// A failure said before there is a run to say it.
int FailBeforeRun(Cli& cli, FirmwareResult& result, const std::string& line, int status) {
  // Kept as well as printed, so that the JSON carries the same sentence as the error output.
  result.report.failure = line;
  cli.PrintError(line);
  return status;
}

// Tells three endings apart. An outcome means a transfer ran, whether or not it succeeded; no
// outcome with a failing status means it stopped before sending; no outcome with kExitOk means
// there was nothing to send. The last case prints "completed": false although the exit status is
// 0, so a script has to read the cause.
void PrintFirmwareJson(Cli& cli, const FirmwareResult& result, int status) {
  if (result.report.outcome) {
    nlohmann::json printed = TransferOutcomeJson(*result.report.outcome);
    if (result.file) printed["file"] = result.file->string();
    if (result.processor) printed["processor"] = ProcessorWord(*result.processor);
    cli.PrintJson(printed);
  } else if (status != kExitOk) {
    cli.PrintJson(FailureJson({"before sending", status == kExitUsage ? "usage" : "nothing-sent",
                               result.report.failure}));
  } else {
    cli.PrintJson(
        {{"completed", false}, {"cause", "nothing-to-send"}, {"message", result.nothingToSend}});
  }
}

// The cast to unsigned char is needed because tolower is undefined for the negative values a plain
// char can have.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// One decision per line: the dialog's two-line messages break after a space.
std::string OneLine(std::string text) {
  std::erase(text, '\n');
  return text;
}

// Shows what is about to be sent (on a terminal also with --quiet, where it asks), asks on a
// terminal unless --yes, and sends once the answer is yes.
int ConfirmAndSend(Cli& cli, TransferCommandRun& run, FirmwarePreview preview, bool yes, bool quiet,
                   bool jsonOutput, FirmwareResult& result) {
  // Noted before the transfer, so that its JSON can name the file and the processor however it
  // ends.
  result.file = preview.file;
  result.processor = preview.processor;
  std::error_code error;
  // A size that cannot be read does not end the command here; the reason is shown in the preview
  // in place of the size.
  const std::uintmax_t size = std::filesystem::file_size(preview.file, error);
  if (error)
    preview.sizeError = error.message();
  else
    preview.size = size;
  // Both are taken from the file's name. The name's processor can differ from preview.processor
  // when --processor was given, so the preview gets the two separately.
  preview.fileVersion = FileVersionOfName(preview.file.filename().string(), preview.processor);
  preview.nameProcessor = ProcessorOfSegmentFile(preview.file);

  // With --json stdout holds the JSON document alone: the question goes to stderr.
  CliContext asking{jsonOutput ? cli.context().err : cli.context().out, cli.context().err};
  // |asking| is a new context, so the input it asks on has to be carried over from the command's
  // own.
  asking.inFd = cli.context().inFd;
  asking.inIsTerminal = cli.context().inIsTerminal;
  const bool asks = WillAskBeforeSending(asking, yes);
  // With --quiet the preview is still shown when a question follows, since nobody could answer it
  // otherwise; --quiet together with --yes leaves it out.
  if (asks || !quiet) {
    for (const std::string& line : FirmwarePreviewLines(preview))
      asking.out << TerminalText(line) << "\n";
    asking.out << std::flush;
  }
  // The keyboard is already open at this point, so a refusal ends through the run, which also puts
  // it into the report.
  if (!ConfirmSending(asking, "Send this firmware to the keyboard?", yes))
    return run.Fail("not confirmed; nothing was sent");

  const Processor processor = preview.processor;
  run.Say("sending " + preview.file.string() + " to the " + ProcessorWord(processor) +
          " processor");
  // The run supplies the progress callback and the stop token; both are handed on, because the
  // update is the long part that has to report and be stopped.
  return run.Run([&](const TransferProgress& progress, std::stop_token stop) {
    return RunFirmwareUpdate(run.link(), preview.file, processor, run.Folders(), progress,
                             std::move(stop), cli.context().transferTimings);
  });
}

// A script's "echo n |" or a closed input is no answer: without a terminal to ask on, only --yes
// sends. Refused before anything is read or opened, as a usage error.
bool RefusedUnasked(Cli& cli, FirmwareResult& result, const char* command, bool yes) {
  // False means the command may go on. On true the message is already printed and stored, and the
  // caller only has to return kExitUsage.
  if (!MustRefuseUnasked(cli.context(), yes)) return false;
  FailBeforeRun(
      cli, result,
      std::string(command) +
          ": standard input is not a terminal to ask on; add --yes to send without asking",
      kExitUsage);
  return true;
}

// Everything that can be told from the options and the file is checked before the keyboard is
// opened. A missing or unreadable file is a failure; an unanswerable question or an undecided
// processor is a usage error, as other arguments would cure it.
int Flash(Cli& cli, const FlashOptions& options, FirmwareResult& result) {
  if (RefusedUnasked(cli, result, "firmware flash", options.yes)) return kExitUsage;
  // Said first: the name's processor or the keyboard is no question while there is no file.
  std::error_code error;
  if (!std::filesystem::exists(options.file, error))
    return FailBeforeRun(cli, result, "firmware flash: " + options.file + " does not exist",
                         kExitFailure);
  // A folder, a FIFO or an unreadable file could never be sent: said before anyone is asked.
  if (const Status source = TransferCopy::CheckSource(options.file); !source) {
    // Built by hand to get the wording DescribeOutcome has for a transfer that fails this way. It
    // is not stored as the report's outcome, so the JSON still says that none ran.
    TransferOutcome unreadable;
    unreadable.cause = TransferFault::kFileUnreadable;
    unreadable.detail = source.error();
    return FailBeforeRun(cli, result, DescribeOutcome(unreadable).English(), kExitFailure);
  }
  // --processor wins over the name, and it is the only way to send a file whose name tells
  // nothing.
  const std::optional<Processor> processor =
      options.processor ? options.processor : ProcessorOfSegmentFile(options.file);
  if (!processor) {
    return FailBeforeRun(cli, result,
                         "firmware flash: the name of " + options.file +
                             " contains neither \"segment1\" nor \"segment2\"; name the "
                             "processor with --processor bluetooth|mainboard",
                         kExitUsage);
  }
  // --json silences the run as --quiet does, so that its progress does not mix with the document.
  TransferCommandRun run(cli, options.quiet || options.json);
  // Connected before Open, so that a failure to open the keyboard can reach the report too.
  run.ReportTo(&result.report);
  if (!run.Open()) return kExitFailure;

  FirmwarePreview preview{.file = options.file, .processor = *processor};
  // The keyboard's version is for the preview only: a keyboard that does not say still gets the
  // question, but one that went away gets nothing.
  const std::chrono::duration<double> limit(options.timeoutSeconds);
  const VersionReadout readout =
      ReadVersionsWithin(run.session(), limit, cli.context().readoutTimings);
  // When there is no failure to describe, the readout has a record; the branches below rely on
  // that when they dereference it.
  if (const auto failure = DescribeReadoutFailure(readout, run.session(), limit)) {
    if (readout.cause == Outcome::kConnectionLost)
      return run.Fail(failure->message + "; nothing was sent");
    preview.keyboardVersionError = failure->message;
  } else if (readout.record->IsUnknown()) {
    // The record arrived but holds no versions: said in the preview, and no reason to stop, since
    // the user named the file.
    preview.keyboardVersionError = "the keyboard does not know its firmware versions";
  } else {
    preview.keyboardVersion = readout.record->DisplayedVersion(*processor);
  }
  return ConfirmAndSend(cli, run, std::move(preview), options.yes, options.quiet, options.json,
                        result);
}

// Unlike Flash, this cannot go on without the keyboard's versions, as they decide which file is
// sent. It reports every decision of the plan, then sends at most one file.
int Auto(Cli& cli, const AutoOptions& options, FirmwareResult& result) {
  if (RefusedUnasked(cli, result, "firmware auto", options.yes)) return kExitUsage;
  TransferCommandRun run(cli, options.quiet || options.json);
  run.ReportTo(&result.report);
  // A folder that was given replaces the default ones instead of being added to them. The defaults
  // come from the run, which therefore has to exist first.
  const std::vector<std::filesystem::path> folders =
      options.folder ? std::vector<std::filesystem::path>{*options.folder} : run.SearchFolders();
  if (!run.Open()) return kExitFailure;

  const std::chrono::duration<double> limit(options.timeoutSeconds);
  const VersionReadout readout =
      ReadVersionsWithin(run.session(), limit, cli.context().readoutTimings);
  if (const auto failure = DescribeReadoutFailure(readout, run.session(), limit)) {
    return run.Fail(failure->message + "; nothing was sent");
  }
  const VersionRecord& record = *readout.record;
  // One line at a time: Say escapes line breaks as it does every control character.
  const std::string versions = FirmwareVersionsText(record).English();
  // For "a\nb" it says "a" from 0 to 1, then starts at 2, finds no further break and says "b" up
  // to the size, 3. The next start, 4, ends the loop. min() turns the npos of a failed search into
  // the end of the text.
  for (std::size_t start = 0; start <= versions.size();) {
    const std::size_t end = std::min(versions.find('\n', start), versions.size());
    run.Say(versions.substr(start, end - start));
    start = end + 1;
  }
  // Unknown versions leave the texts empty, so that no file matches, as in the dialog.
  const KeyboardVersionTexts keyboard =
      record.IsUnknown() ? KeyboardVersionTexts{} : KeyboardVersionTexts::From(record);

  // Declared outside the loop so that the calls for all folders get the same variable. Nothing in
  // this function assigns it, so a change can only come from PlanAutoUpdate.
  bool autoUpdateStarted = false;
  std::optional<std::pair<std::filesystem::path, Processor>> chosen;
  bool anyDecision = false;
  for (const std::filesystem::path& folder : folders) {
    for (const AutoUpdateDecision& decision :
         PlanAutoUpdate(FindSegmentFiles(folder), keyboard, autoUpdateStarted)) {
      // Set for messages too: it tells "no file concerned this keyboard" from "files did, but none
      // is newer", which end with different texts.
      anyDecision = true;
      const std::filesystem::path file = folder / decision.fileName;
      if (decision.kind == AutoUpdateDecision::Kind::kMessage) {
        run.Say(file.string() + ": " + OneLine(decision.message.English()));
        continue;
      }
      run.Say(file.string() + ": newer than the keyboard's " + ProcessorWord(decision.processor) +
              " firmware");
      // The loop goes on after a pick, so the remaining files are still reported. emplace would
      // replace an earlier pick, so sending the first newer file depends on PlanAutoUpdate giving
      // no second one.
      chosen.emplace(file, decision.processor);
    }
  }
  if (!anyDecision) {
    // Said aloud below as well, because no file has had a line of its own in this case.
    result.nothingToSend =
        record.IsUnknown() ? "the keyboard does not know its firmware versions; nothing to compare"
                           : "no segment file matches the keyboard's models; nothing to update";
    run.Say(result.nothingToSend);
  } else if (!chosen) {
    // Only stored for the JSON: the text output has already given the reason file by file.
    result.nothingToSend = "no segment file is newer than the keyboard's firmware";
  }
  // Having nothing to send is a success, so a script can run this regularly without treating an
  // up-to-date keyboard as an error.
  if (!chosen) return kExitOk;
  // A file was chosen only for a model the keyboard reported, so its version is known.
  return ConfirmAndSend(cli, run,
                        {.file = chosen->first,
                         .processor = chosen->second,
                         .keyboardVersion = record.DisplayedVersion(chosen->second)},
                        options.yes, options.quiet, options.json, result);
}

}  // namespace

void AddFirmwareCommands(Cli& cli) {
  CLI::App* firmware = cli.app().add_subcommand(
      "firmware", "send firmware to the keyboard's Bluetooth or mainboard processor");
  // "firmware" alone does nothing, so exactly one subcommand has to follow.
  firmware->require_subcommand(1);
  // The keys are in lower case because the lookup below lowers what the user typed.
  const std::map<std::string, Processor> processors{{"bluetooth", Processor::kBluetooth},
                                                    {"mainboard", Processor::kMainboard}};
  const char* const progressNote =
      "Before anything is sent it shows the file, its size, the processor and both versions,\n"
      "and on a terminal asks whether to send (--yes does not ask). An answer other than yes\n"
      "sends nothing and exits 1. Without a terminal on standard input it sends only with\n"
      "--yes: otherwise it exits 2 before it reads the file or opens the keyboard.\n"
      "Shows the progress (a bar on a terminal, a line per 10% elsewhere); Ctrl+C stops\n"
      "at once and exits with 130 (SIGTERM: 143), the copy removed. One transfer per keyboard:\n"
      "while another runs, nothing is sent. Exit status 0 only when the keyboard accepted\n"
      "the last block.";

  CLI::App* flash = firmware->add_subcommand(
      "flash",
      std::string(
          "Sends the firmware segment FILE as the Update button does.\n"
          "It goes to the Bluetooth processor when its name contains \"segment1\", else to the\n"
          "mainboard when it contains \"segment2\", unless --processor says.\n") +
          progressNote);
  // Shared, because CLI11 keeps references to these fields and fills them after this function has
  // returned. The action's copy of the pointer keeps them alive until it runs.
  auto flashOptions = std::make_shared<FlashOptions>();
  flash->add_option("FILE", flashOptions->file, "the firmware segment file")->required();
  flash->add_option("--processor", flashOptions->processor, "where the firmware goes")
      ->type_name("bluetooth|mainboard")
      // The name in any case, as the number CLI11 reads an enum from; a wrong one in words
      // (CLI11's own checker says "Check x value in {...} FAILED").
      ->transform(CLI::Validator(
          [processors](std::string& value) -> std::string {
            // The map is captured by value, as this runs during parsing, when the function's
            // locals are gone. "Mainboard" is lowered, found and replaced by the number of its
            // enum value; for an unknown word the text returned is what CLI11 reports as the
            // error.
            const auto found = processors.find(Lower(value));
            if (found == processors.end())
              return "'" + value + "' is neither bluetooth nor mainboard";
            value = std::to_string(static_cast<int>(found->second));
            return {};
          },
          ""));
  // The range is checked while parsing, so a negative time never gets to the readout; 86400
  // seconds are one day.
  flash
      ->add_option("--timeout", flashOptions->timeoutSeconds,
                   "how long to wait for the keyboard to report ready, for its version, in "
                   "seconds, 0 to 86400")
      ->type_name("SECONDS")
      ->check(CLI::Range(0.0, 86400.0))
      ->capture_default_str();
  flash->add_flag("-y,--yes", flashOptions->yes,
                  "send without asking; needed where standard input is not a terminal");
  flash->add_flag("-q,--quiet", flashOptions->quiet,
                  "print nothing but errors (and, on a terminal, what it asks about)");
  flash->add_flag("--json", flashOptions->json,
                  "print one JSON object at the end instead of text: how the transfer ended "
                  "(cause, where, bytes sent) or why none ran");
  // The result is new for each run. The JSON is printed after Flash has returned, when the run is
  // gone and the report is final, and also when the command was refused early.
  cli.SetAction(*flash, [&cli, flashOptions] {
    FirmwareResult result;
    const int status = Flash(cli, *flashOptions, result);
    if (flashOptions->json) PrintFirmwareJson(cli, result, status);
    return status;
  });

  CLI::App* autoUpdate = firmware->add_subcommand(
      "auto",
      std::string("Sends newer firmware from DIR as the Auto Update button does.\n"
                  "Reads the keyboard's versions and compares them with the segment files in DIR\n"
                  "(default: the program's folder, then its per-user data folder), printing what\n"
                  "it decides for each file of the keyboard's models (files for other models,\n"
                  "or whose names do not carry a version, are passed over as the button does);\n"
                  "sends the first file that is newer than the keyboard's firmware of the same\n"
                  "model.\n") +
          progressNote);
  auto autoOptions = std::make_shared<AutoOptions>();
  // Only a folder the user names has to exist; the default ones do not pass through this check.
  autoUpdate->add_option("DIR", autoOptions->folder, "where to look for segment*.bin")
      ->check(CLI::ExistingDirectory);
  autoUpdate
      ->add_option("--timeout", autoOptions->timeoutSeconds,
                   "how long to wait for the keyboard to report ready, in seconds, 0 to 86400")
      ->type_name("SECONDS")
      ->check(CLI::Range(0.0, 86400.0))
      ->capture_default_str();
  autoUpdate->add_flag("-y,--yes", autoOptions->yes,
                       "send without asking; needed where standard input is not a terminal");
  autoUpdate->add_flag("-q,--quiet", autoOptions->quiet,
                       "print nothing but errors (and, on a terminal, what it asks about)");
  autoUpdate->add_flag("--json", autoOptions->json,
                       "print one JSON object at the end instead of text: how the transfer "
                       "ended (cause, where, bytes sent) or why none ran");
  cli.SetAction(*autoUpdate, [&cli, autoOptions] {
    FirmwareResult result;
    const int status = Auto(cli, *autoOptions, result);
    if (autoOptions->json) PrintFirmwareJson(cli, result, status);
    return status;
  });
}

}  // namespace quellmark::cli
