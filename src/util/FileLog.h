#pragma once

#include <QLoggingCategory>

// Diagnostics of the files this program writes and cleans up after.
Q_DECLARE_LOGGING_CATEGORY(lcFiles)
