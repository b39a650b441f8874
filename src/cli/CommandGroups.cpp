// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CommandGroups.h"

#include "cli/ShellCompletion.h"

namespace quellmark::cli {

void AddCommandGroups(Cli& cli) {
  AddDeviceCommands(cli);
  AddDoctorCommand(cli);
  AddVersionsCommand(cli);
  AddFirmwareCommands(cli);
  AddLayoutCommands(cli);
  AddHelpCommand(cli);
  // Hidden from --help; it completes the commands above.
  AddCompletionCommand(cli);
}

}  // namespace quellmark::cli
