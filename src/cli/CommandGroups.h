// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Only the files that add options include CLI11 itself.
namespace CLI {
class App;
}

namespace quellmark::cli {

class Cli;

// The subcommand groups, one file each. To add one: write NameCommand.cpp with its
// registration function, declare it here, call it from AddCommandGroups and list the file in
// CMakeLists.txt.

// list, identify, count, reset, close, demo (DeviceCommands.cpp).
void AddDeviceCommands(Cli& cli);
// doctor (DoctorCommand.cpp).
void AddDoctorCommand(Cli& cli);
// layout list, layout legends (LayoutCommands.cpp); it adds the layout subcommands below to the
// "layout" group it makes.
void AddLayoutCommands(Cli& cli);
// layout build (LayoutBuildCommand.cpp).
void AddLayoutBuildCommand(Cli& cli, CLI::App& layout);
// layout show (LayoutShowCommand.cpp).
void AddLayoutShowCommand(Cli& cli, CLI::App& layout);
// layout upload (LayoutUploadCommand.cpp).
void AddLayoutUploadCommand(Cli& cli, CLI::App& layout);
// layout export (LayoutExportCommand.cpp).
void AddLayoutExportCommand(Cli& cli, CLI::App& layout);
// layout edit (LayoutEditCommand.cpp).
void AddLayoutEditCommand(Cli& cli, CLI::App& layout);
// versions (VersionsCommand.cpp).
void AddVersionsCommand(Cli& cli);
// firmware flash, firmware auto (FirmwareCommands.cpp).
void AddFirmwareCommands(Cli& cli);

// help (HelpCommand.cpp).
void AddHelpCommand(Cli& cli);

// Every group, in the order --help lists them.
void AddCommandGroups(Cli& cli);

}  // namespace quellmark::cli
