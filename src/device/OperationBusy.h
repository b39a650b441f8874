#pragma once

#include <atomic>

namespace quellmark {

// Set while a firmware transfer runs; the keep-alive identification is skipped meanwhile.
extern std::atomic<bool> g_operationBusy;

}  // namespace quellmark
