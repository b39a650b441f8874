/*
 * Gives the process-wide busy flag its one definition, initially clear.
 */
#include "device/OperationBusy.h"

namespace quellmark {

std::atomic<bool> g_operationBusy{false};

}  // namespace quellmark
