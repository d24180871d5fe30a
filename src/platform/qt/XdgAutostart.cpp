#include "platform/qt/XdgAutostart.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <QtGlobal>

namespace tessaro {

namespace {

constexpr char kName[] = "Tessaro";

std::string UserConfigFolder() {
    const QString configured = qEnvironmentVariable("XDG_CONFIG_HOME");
    // Relative values are invalid and must be ignored.
    if (!configured.isEmpty() && QDir::isAbsolutePath(configured))
        return QDir::cleanPath(configured).toStdString() + "/";
    return QDir::homePath().toStdString() + "/.config/";
}

// Escapes of the "string" value type: a value stays on one line and keeps its backslashes.
std::string EscapeValue(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
            case '\\':
                escaped += "\\\\";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\r':
                escaped += "\\r";
                break;
            case '\t':
                escaped += "\\t";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// One argument of an Exec line: quoted when it holds a reserved character, with "%" doubled
// so that it is never taken for a field code.
std::string ExecArgument(const std::string& argument) {
    static const std::string reserved = " \t\n\"'\\><~|&;$*?#()`";
    static const std::string escapedInQuotes = "\"`$\\";
    const bool needsQuotes =
        argument.empty() || argument.find_first_of(reserved) != std::string::npos;
    std::string result = needsQuotes ? "\"" : "";
    for (char c : argument) {
        if (needsQuotes && escapedInQuotes.find(c) != std::string::npos) result += '\\';
        result += c;
        if (c == '%') result += '%';
    }
    if (needsQuotes) result += '"';
    return result;
}

// The program and its arguments; the argument text is split at blanks and tabs.
std::string ExecLine(const AutostartEntry& entry) {
    std::string line = ExecArgument(entry.target);
    size_t at = 0;
    while ((at = entry.arguments.find_first_not_of(" \t", at)) != std::string::npos) {
        const size_t end = entry.arguments.find_first_of(" \t", at);
        line += " " + ExecArgument(entry.arguments.substr(at, end - at));
        at = end;
    }
    return line;
}

}  // namespace

XdgAutostart::XdgAutostart() : configFolder_(UserConfigFolder()) {}

XdgAutostart::XdgAutostart(std::string configFolder) : configFolder_(std::move(configFolder)) {}

std::string XdgAutostart::EntryPath() const {
    return configFolder_ + "autostart/Tessaro.desktop";
}

std::string XdgAutostart::EntryText(const AutostartEntry& entry) {
    std::string text = "[Desktop Entry]\n";
    text += "Type=Application\n";
    text += std::string("Name=") + kName + "\n";
    // A comment that only repeats the name says nothing; the desktop's checks warn about it.
    if (!entry.description.empty() && entry.description != kName)
        text += "Comment=" + EscapeValue(entry.description) + "\n";
    text += "Exec=" + EscapeValue(ExecLine(entry)) + "\n";
    if (!entry.workingFolder.empty()) text += "Path=" + EscapeValue(entry.workingFolder) + "\n";
    if (!entry.iconFile.empty()) text += "Icon=" + EscapeValue(entry.iconFile) + "\n";
    text += "Terminal=false\n";
    text += "X-GNOME-Autostart-enabled=true\n";
    return text;
}

bool XdgAutostart::CreateEntry(const AutostartEntry& entry) {
    const QString path = QString::fromStdString(EntryPath());
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const std::string text = EntryText(entry);
    if (file.write(text.data(), static_cast<qint64>(text.size())) !=
        static_cast<qint64>(text.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace tessaro
