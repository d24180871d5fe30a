#include "platform/Shell.h"

#include <cctype>

namespace tessaro {

bool IsOpenableAddress(const std::string& address) {
    const std::size_t colon = address.find(':');
    if (colon == std::string::npos) return false;
    std::string scheme = address.substr(0, colon);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string rest = address.substr(colon + 1);
    if (scheme == "mailto") return !rest.empty();
    // The web schemes need a host after "//".
    if (scheme == "http" || scheme == "https" || scheme == "ftp")
        return rest.size() > 2 && rest.compare(0, 2, "//") == 0;
    return false;
}

}  // namespace tessaro
