// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/resource.h>

namespace quellmark::bench {

// CPU time and context switches of the whole process, all its threads together: the link's
// reader and writer threads and the keyboard's side count as much as the caller's.
struct ProcessUsage {
  double cpuSeconds = 0;
  double contextSwitches = 0;  // voluntary and involuntary

  static ProcessUsage Now() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
      return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return {seconds(usage.ru_utime) + seconds(usage.ru_stime),
            static_cast<double>(usage.ru_nvcsw + usage.ru_nivcsw)};
  }

  ProcessUsage operator-(const ProcessUsage& earlier) const {
    return {cpuSeconds - earlier.cpuSeconds, contextSwitches - earlier.contextSwitches};
  }
  ProcessUsage& operator+=(const ProcessUsage& more) {
    cpuSeconds += more.cpuSeconds;
    contextSwitches += more.contextSwitches;
    return *this;
  }
};

}  // namespace quellmark::bench
