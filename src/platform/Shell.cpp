#include "platform/Shell.h"

#include <QUrl>
#include <cctype>

namespace tessaro {

bool IsOpenableAddress(const std::string& address) {
    const std::size_t colon = address.find(':');
    if (colon == std::string::npos) return false;
    std::string scheme = address.substr(0, colon);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string rest = address.substr(colon + 1);
    if (scheme == "mailto")
        return !rest.empty() && QUrl(QString::fromStdString(address), QUrl::StrictMode).isValid();
    // The web schemes need a host after "//".
    const bool web = scheme == "http" || scheme == "https" || scheme == "ftp";
    if (!web || rest.size() <= 2 || rest.compare(0, 2, "//") != 0) return false;
    // What the desktop is handed must be an address as written: a blank or a line break in it
    // makes the desktop refuse it without a word.
    return QUrl(QString::fromStdString(address), QUrl::StrictMode).isValid();
}

}  // namespace tessaro
