#include "layout/UsbName.h"

namespace quellmark {

UsbName g_usbName{};

}  // namespace quellmark
