/*
 * Recognizes the two help spellings by exact, case-sensitive comparison.
 */
#include "cli/CliCommon.h"

namespace quellmark::cli {

bool IsHelpFlag(const std::string& arg) {
  return arg == "-h" || arg == "--help";
}

}  // namespace quellmark::cli
