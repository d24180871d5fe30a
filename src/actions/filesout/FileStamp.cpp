/*
 * Formats the time it is given; the caller picks the moment.
 */
#include "actions/filesout/FileStamp.h"

namespace tessaro {

std::string FileStamp(const QDateTime& when) {
    return when.toString(QStringLiteral("yyyy-MM-dd-HHmmss")).toStdString();
}

}  // namespace tessaro
