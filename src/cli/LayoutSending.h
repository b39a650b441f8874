#pragma once

#include "layout/LayoutConfigImage.h"
#include "layout/UsbName.h"

namespace quellmark::cli {

class Cli;

// Sends |image| as "layout upload" does: keeps the image as layout_config.bin, finds the
// keyboard, takes its transfer lock, sends |usbName| (no exchange when it is all zero) and the
// file with its progress shown. The exit status, once the outcome is reported.
int SendLayoutConfiguration(Cli& cli, const UsbName& usbName, const LayoutConfigImage& image,
                            bool quiet);

}  // namespace quellmark::cli
