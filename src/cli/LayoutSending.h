#pragma once

#include "layout/LayoutConfigImage.h"
#include "layout/UsbName.h"

namespace quellmark::cli {

class Cli;

// Sends |image| as "layout upload" does: finds the keyboard, takes its transfer lock, sends
// |usbName| (no exchange when it is all zero), keeps the image as layout_config.bin and sends it
// with its progress shown. The exit status, once the outcome is reported.
int SendLayoutConfiguration(Cli& cli, const UsbName& usbName, const LayoutConfigImage& image,
                            bool quiet);

}  // namespace quellmark::cli
