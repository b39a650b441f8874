// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "cli/CliContext.h"
#include "device/HidTransport.h"
#include "session/KeyboardAccess.h"

// CLI11 and nlohmann/json are heavy to compile: only the files that build options or JSON
// include them, and this header names their types only.
namespace CLI {
class App;
}

namespace quellmark::cli {

// quellmarkctl's command line: the global options, and the subcommands that the registration
// functions in CommandGroups.h add, one group per file. A subcommand's callback only chooses
// what runs; it runs after the whole line has been parsed.
class Cli {
 public:
  explicit Cli(CliContext& context);
  ~Cli();
  Cli(const Cli&) = delete;
  Cli& operator=(const Cli&) = delete;

  CLI::App& app() { return *app_; }
  CliContext& context() { return context_; }

  // Makes |run| what the tool does when the command line names |command|; its result is the
  // exit status.
  void SetAction(CLI::App& command, std::function<int()> run);

  // The keyboard's transport, as the global options chose it: recorded with --record, a
  // recording's keyboard with --replay.
  HidTransport& Transport();
  // The keyboard --device names; empty: the first one found.
  const std::string& ChosenDevice() const { return devicePath_; }

  // Writes |object| as the one JSON document of the run.
  void PrintJson(const nlohmann::json& object);
  // "quellmarkctl: |what|" on stderr.
  void PrintError(const std::string& what);

  // Parses |args| (the words after the program's name) and runs what they name: the exit
  // status, 2 for a usage error.
  int Run(const std::vector<std::string>& args);

 private:
  // Opens the keyboard the global options name, with the recording --record or --replay names;
  // false (after saying why) when it cannot.
  bool StartRecordingOrReplay();
  // The status of a run that recorded or replayed: a replay that found a difference, or ended
  // before the recording did, fails.
  int FinishRecordingOrReplay(int status);

  CliContext& context_;
  std::unique_ptr<CLI::App> app_;
  bool virtualKeyboard_ = false;
  bool verbose_ = false;
  std::string recordPath_;
  std::string replayPath_;
  bool replayFast_ = false;
  std::string devicePath_;
  std::function<int()> action_;
  // What the global options chose, open while the action runs.
  std::unique_ptr<KeyboardAccess> keyboard_;
};

}  // namespace quellmark::cli
