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
  // A layout file to start from instead of --layout: its layout, names and keys.
  std::optional<std::string> importFile;
  // The imported USB name is sent: one this locale's code page cannot hold is refused.
  bool sendsUsbName = false;
  std::optional<std::string> bluetoothName;
  bool reload = false;
  // Checked once the whole line is parsed, with messages of their own.
  std::vector<std::string> remapTexts;
  std::vector<std::string> combinationTexts;
};

// Adds --layout (not required: the caller decides), --import, --reload, --remap, --combination
// and --bluetooth-name to |command|; returns them, --layout first and --import second.
std::vector<CLI::Option*> AddLayoutBuildOptions(CLI::App& command, LayoutBuildOptions& options);

// Builds the layout configuration into |built| as the layout dialog would: from --layout, or
// from --import's file as "Use last config" loads one, then the other options over it; an
// imported file's USB name goes into |built|. Returns kExitOk, or the
// exit status once the problem is reported; |command| ("layout build") starts every message.
int BuildLayoutImage(Cli& cli, const LayoutBuildOptions& options, const std::string& command,
                     LayoutDocument& built);

}  // namespace quellmark::cli
