#pragma once

#include <ostream>

#include "device/HidTransport.h"
#include "device/LinkTimings.h"

namespace quellmark::cli {

// Exit statuses of quellmarkctl.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // keyboard missing, an exchange failed, a bad file
inline constexpr int kExitUsage = 2;    // the command line itself is wrong

// Where a run of the tool writes, and what it talks to.
struct CliContext {
  std::ostream& out;
  std::ostream& err;
  // The keyboard's transport; null lets --virtual-keyboard choose between the built-in virtual
  // keyboard and hidapi. Tests put their own virtual keyboard here.
  HidTransport* transport = nullptr;
  LinkTimings timings{};
};

}  // namespace quellmark::cli
