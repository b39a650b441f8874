#include "cli/CommandGroups.h"

namespace quellmark::cli {

void AddCommandGroups(Cli& cli) {
  AddDeviceCommands(cli);
  AddVersionsCommand(cli);
  AddFirmwareCommands(cli);
  AddLayoutCommands(cli);
}

}  // namespace quellmark::cli
