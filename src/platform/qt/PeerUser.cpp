#include "platform/qt/PeerUser.h"

#include <sys/socket.h>

namespace tessaro {

std::optional<uid_t> PeerUserOf(qintptr socketDescriptor) {
    if (socketDescriptor < 0) return std::nullopt;
    struct ucred credentials {};
    socklen_t size = sizeof credentials;
    if (::getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials,
                     &size) != 0 ||
        size != sizeof credentials)
        return std::nullopt;
    return credentials.uid;
}

}  // namespace tessaro
