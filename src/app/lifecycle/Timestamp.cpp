/*
 * Turns a date and time into text through fixed Qt patterns, where HH gives the 24-hour clock.
 */
#include "app/lifecycle/Timestamp.h"

namespace tessaro {

std::string FormatTimestamp(const QDateTime& when) {
    return when.toString(QStringLiteral("yyyy-MM-dd  HH:mm:ss")).toStdString();
}

std::string FormatStampTime(const QDateTime& when) {
    return when.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")).toStdString();
}

}  // namespace tessaro
