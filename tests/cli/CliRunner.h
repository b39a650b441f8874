// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Cli.h"

namespace quellmark::testing {

// What one run of quellmarkctl printed and returned.
struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the tool's whole command line (the words after the program's name) on string streams;
// |adjust| may change the context's other settings first.
inline CliRun RunCli(const std::vector<std::string>& args, HidTransport* transport = nullptr,
                     LinkTimings timings = {},
                     const std::function<void(cli::CliContext&)>& adjust = {}) {
  std::ostringstream out;
  std::ostringstream err;
  cli::CliContext context{out, err, transport, timings};
  if (adjust) adjust(context);
  cli::Cli tool(context);
  CliRun run;
  run.status = tool.Run(args);
  run.out = out.str();
  run.err = err.str();
  return run;
}

}  // namespace quellmark::testing
