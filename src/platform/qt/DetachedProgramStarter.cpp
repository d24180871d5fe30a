/*
 * Converts the program and its arguments to Qt strings and starts it without a shell, so spaces
 * within an argument need no quoting.
 */
#include "platform/qt/DetachedProgramStarter.h"

#include <QProcess>
#include <QStringList>

namespace tessaro {

bool DetachedProgramStarter::StartDetached(const std::string& program,
                                           const std::vector<std::string>& arguments) {
    QStringList list;
    for (const std::string& argument : arguments) list << QString::fromStdString(argument);
    return QProcess::startDetached(QString::fromStdString(program), list);
}

}  // namespace tessaro
