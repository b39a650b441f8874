// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/LayoutConfigImage.h"
#include "layout/UsbName.h"

namespace quellmark::cli {

class Cli;

// How a layout was sent, once its outcome is reported.
struct LayoutSent {
  int exitStatus = 0;
  // layout_config.bin was written, however the transfer after it ended.
  bool fileWritten = false;
  // SIGTERM came during the transfer, even one that completed.
  bool terminated = false;
};

// Sends |image| as "layout upload" does: keeps the image as layout_config.bin, finds the
// keyboard, takes its transfer lock, sends |usbName| (no exchange when it is all zero) and the
// file with its progress shown.
LayoutSent SendLayoutConfiguration(Cli& cli, const UsbName& usbName, const LayoutConfigImage& image,
                                   bool quiet);

}  // namespace quellmark::cli
