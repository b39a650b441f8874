// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Cli.h"

#include <CLI/CLI.hpp>
#include <QByteArray>
#include <QLoggingCategory>
#include <nlohmann/json.hpp>

#include "cli/CommandGroups.h"
#include "cli/DeviceChoice.h"
#include "cli/HelpFormatter.h"
#include "cli/TerminalText.h"

namespace quellmark::cli {
namespace {

// The virtual keyboard starts with a count worth looking at.
constexpr std::int32_t kVirtualStartCount = 421;

// An empty FILE would quietly mean no recording, or the real keyboard in place of a replay.
CLI::Validator NotEmptyFile() {
  return CLI::Validator(
      [](const std::string& path) { return path.empty() ? std::string("an empty FILE") : ""; }, "");
}

}  // namespace

Cli::Cli(CliContext& context)
    : context_(context),
      app_(std::make_unique<CLI::App>(
          "Talks to a Quellmark keyboard over USB, and builds and shows layout configuration "
          "files.",
          "quellmarkctl")) {
  // Before any subcommand is added: each takes its parent's formatter.
  const QByteArray helpWidth = qgetenv("QUELLMARK_HELP_WIDTH");  // Qt's is thread-safe
  app_->formatter(std::make_shared<HelpFormatter>(
      HelpWidthFrom(helpWidth.isNull() ? nullptr : helpWidth.constData())));
  app_->set_help_flag("-h,--help", "print this help and exit");
  app_->add_flag("--virtual-keyboard", virtualKeyboard_,
                 "use the built-in virtual keyboard instead of a real one");
  app_->add_flag("--verbose", verbose_, "print the device diagnostics on stderr");
  app_->set_version_flag("--version", "quellmarkctl " QUELLMARK_VERSION,
                         "print the version and exit");
  CLI::Option* record =
      app_->add_option("--record", recordPath_,
                       "write every report to and from the keyboard, as it happens, to FILE "
                       "(JSON Lines; " QUELLMARK_README " says what it holds)")
          ->type_name("FILE")
          ->check(NotEmptyFile());
  CLI::Option* replay =
      app_->add_option("--replay", replayPath_,
                       "run against a keyboard that answers from the recording FILE; exit 1 at "
                       "the first report that differs from it")
          ->type_name("FILE")
          ->check(NotEmptyFile());
  app_->add_flag("--replay-fast", replayFast_, "answer at once instead of with the recorded delays")
      ->needs(replay);
  // A path that 'list' printed: one keyboard among several, checked to be one before it is used.
  // The built-in keyboard and a recording's have only the one.
  app_->add_option("--device", devicePath_,
                   "use the keyboard at PATH, as 'list' prints it (default: the first found)")
      ->type_name("PATH")
      // An empty path would quietly mean the first keyboard.
      ->check(CLI::Validator(
          [](const std::string& path) {
            return path.empty() ? std::string("an empty path; give one that 'list' prints")
                                : std::string();
          },
          ""))
      ->excludes(app_->get_option("--virtual-keyboard"))
      ->excludes(replay);
  record->excludes(replay);
  replay->excludes(app_->get_option("--virtual-keyboard"));
  app_->require_subcommand(1);
  // Global options may also follow the subcommand; subcommands inherit this as they are added.
  app_->fallthrough();
  AddCommandGroups(*this);
  // After the groups, so that it is not inherited by each subcommand's help.
  app_->footer(
      "Run 'quellmarkctl COMMAND --help' or 'quellmarkctl help COMMAND' for the options of one\n"
      "command.\n"
      "Exit status: 0 success, 1 keyboard missing, an exchange failed or a damaged file, 2 "
      "usage error,\n"
      "130 a transfer stopped by Ctrl+C, 143 one stopped by SIGTERM.");
}

Cli::~Cli() = default;

void Cli::SetAction(CLI::App& command, std::function<int()> run) {
  command.callback([this, run = std::move(run)] { action_ = run; });
}

HidTransport& Cli::Transport() {
  return keyboard_->transport();
}

void Cli::PrintJson(const nlohmann::json& object) {
  // Invalid UTF-8 in a file's text becomes U+FFFD instead of ending the run.
  context_.out << object.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}

void Cli::PrintError(const std::string& what) {
  // Messages carry file names, arguments and what files said: none may steer the terminal.
  context_.err << "quellmarkctl: " << TerminalText(what) << "\n";
}

int Cli::Run(const std::vector<std::string>& args) {
  action_ = nullptr;
  // CLI11 takes the words last first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app_->parse(reversed);
  } catch (const CLI::CallForHelp& help) {
    return app_->exit(help, context_.out, context_.err);
  } catch (const CLI::CallForAllHelp& help) {
    return app_->exit(help, context_.out, context_.err);
  } catch (const CLI::CallForVersion& version) {
    return app_->exit(version, context_.out, context_.err);
  } catch (const CLI::ParseError& error) {
    // For a word that names no subcommand CLI11 says only that one is required.
    const std::vector<std::string> unknown = app_->remaining(true);
    PrintError(unknown.empty() ? std::string(error.what())
                               : "unknown command or argument '" + unknown[0] + "'");
    // The help of the command the line got to: its options are what was wrong.
    std::string command;
    for (const CLI::App* at = app_.get(); !at->get_subcommands().empty();) {
      at = at->get_subcommands().front();
      command += " " + at->get_name();
    }
    context_.err << (command.empty()
                         ? std::string("Run 'quellmarkctl --help' for the commands and options.\n")
                         : "Run 'quellmarkctl" + command + " --help' for the options.\n");
    return kExitUsage;
  }
  // The link's diagnostics are for debugging; the tool reports failures in its own words.
  QLoggingCategory::setFilterRules(verbose_ ? QStringLiteral("quellmark.*=true")
                                            : QStringLiteral("quellmark.*=false"));
  if (!action_) return kExitUsage;
  devicePath_ = ResolveDevicePath(devicePath_);
  if (!StartRecordingOrReplay()) return kExitFailure;
  return FinishRecordingOrReplay(action_());
}

bool Cli::StartRecordingOrReplay() {
  auto opened = KeyboardAccess::Open({.virtualKeyboard = virtualKeyboard_,
                                      .virtualClicks = kVirtualStartCount,
                                      .recordPath = recordPath_,
                                      .replayPath = replayPath_,
                                      .replayFast = replayFast_,
                                      .program = "quellmarkctl",
                                      .programVersion = QUELLMARK_VERSION,
                                      .transport = context_.transport});
  if (!opened) {
    PrintError(opened.error());
    return false;
  }
  keyboard_ = std::move(*opened);
  return true;
}

int Cli::FinishRecordingOrReplay(int status) {
  const KeyboardAccess::Ending ending = keyboard_->Finish();
  if (!ending.recordingIncomplete.empty()) {
    PrintError(ending.recordingIncomplete);
    if (status == kExitOk) status = kExitFailure;
  }
  if (!ending.replayFailure.empty()) {
    context_.err << "quellmarkctl: " << ending.replayFailure;
    return kExitFailure;
  }
  return status;
}

}  // namespace quellmark::cli
