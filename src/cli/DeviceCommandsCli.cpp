// Placeholder, replaced by the device subcommands.
#include "cli/CliCommon.h"

namespace quellmark::cli {
bool IsDeviceCommand(const std::string&) {
  return false;
}
int RunDeviceCommand(const std::string&, const std::vector<std::string>&, CliContext&) {
  return kExitUsage;
}
void PrintDeviceCommandsHelp(std::ostream&) {}
}  // namespace quellmark::cli
