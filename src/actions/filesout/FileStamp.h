#pragma once

#include <QDateTime>
#include <string>

namespace tessaro {

// The stamp in the names of print and editor files: "yyyy-MM-dd-hhmmss", local time, 24-hour
// clock. Files made a second apart get different names.
std::string FileStamp(const QDateTime& when);

}  // namespace tessaro
