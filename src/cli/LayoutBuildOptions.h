// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace quellmark {
struct LayoutDocument;
}

namespace quellmark::cli {

class Cli;

// How a layout configuration is to be built, as the command line gives it; "layout build" and
// "layout upload --layout" take the same options and build the same way.
struct LayoutBuildOptions {
  std::string layoutName;
  std::optional<std::string> bluetoothName;
  bool reload = false;
  // Checked once the whole line is parsed, with messages of their own.
  std::vector<std::string> remapTexts;
  std::vector<std::string> combinationTexts;
};

// Adds --layout (not required: the caller decides), --reload, --remap, --combination and
// --bluetooth-name to |command|; returns them, --layout first.
std::vector<CLI::Option*> AddLayoutBuildOptions(CLI::App& command, LayoutBuildOptions& options);

// Builds the layout configuration into |built| as the layout dialog would. Returns kExitOk, or the
// exit status once the problem is reported; |command| ("layout build") starts every message.
int BuildLayoutImage(Cli& cli, const LayoutBuildOptions& options, const std::string& command,
                     LayoutDocument& built);

}  // namespace quellmark::cli
