#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/CliContext.h"
#include "device/HidTransport.h"
#include "virtual/VirtualKeyboard.h"

namespace quellmark::cli {

// quellmarkctl's command line: the global options, and the subcommands that the registration
// functions in CommandGroups.h add, one group per file. A subcommand's callback only chooses
// what runs; it runs after the whole line has been parsed.
class Cli {
 public:
  explicit Cli(CliContext& context);

  CLI::App& app() { return app_; }
  CliContext& context() { return context_; }

  // Makes |run| what the tool does when the command line names |command|; its result is the
  // exit status.
  void SetAction(CLI::App& command, std::function<int()> run);

  // The keyboard's transport, as the global options chose it.
  HidTransport& Transport();

  // Writes |object| as the one JSON document of the run.
  void PrintJson(const nlohmann::json& object);
  // "quellmarkctl: |what|" on stderr.
  void PrintError(const std::string& what);

  // Parses |args| (the words after the program's name) and runs what they name: the exit
  // status, 2 for a usage error.
  int Run(const std::vector<std::string>& args);

 private:
  CliContext& context_;
  CLI::App app_;
  bool virtualKeyboard_ = false;
  bool verbose_ = false;
  std::function<int()> action_;
  std::unique_ptr<VirtualKeyboard> keyboard_;
  std::unique_ptr<HidTransport> transport_;
};

}  // namespace quellmark::cli
