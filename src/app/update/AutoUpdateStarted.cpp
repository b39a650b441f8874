/*
 * Holds the flag that Auto Update clears at each press and passes to its planning.
 */
#include "app/update/AutoUpdateStarted.h"

namespace quellmark {

bool g_autoUpdateStarted = false;

}  // namespace quellmark
