#include "device/UsbName.h"

namespace quellmark {

UsbName g_usbName{};

}  // namespace quellmark
