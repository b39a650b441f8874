// Placeholder until the layout subcommands exist.
#include "cli/CliCommon.h"

namespace quellmark::cli {

void PrintLayoutCommandsHelp(std::ostream&) {}

int RunLayoutCommand(const std::vector<std::string>&, CliContext& context) {
  context.err << "quellmarkctl: the layout commands are not available yet\n";
  return kExitUsage;
}

}  // namespace quellmark::cli
