#pragma once

#include <QDateTime>
#include <string>

namespace tessaro {

// The capture date text: "yyyy-MM-dd  hh:mm:ss" (two blanks, 24-hour clock, 20 characters).
std::string FormatTimestamp(const QDateTime& when);

// The settings stamp: "yyyy/MM/dd hh:mm:ss".
std::string FormatStampTime(const QDateTime& when);

}  // namespace tessaro
