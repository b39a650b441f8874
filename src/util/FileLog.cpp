#include "util/FileLog.h"

Q_LOGGING_CATEGORY(lcFiles, "quellmark.files")
