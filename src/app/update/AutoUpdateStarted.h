#pragma once

namespace quellmark {

// Set once Auto Update has started a transfer in the current press of its button; a newer file
// for the other processor then only says that it must wait for next time.
extern bool g_autoUpdateStarted;

}  // namespace quellmark
