#pragma once

#include <sys/types.h>

#include <QtGlobal>
#include <optional>

namespace tessaro {

// The user of the process at the other end of a connected local socket, as the kernel recorded
// it when the connection was made (SO_PEERCRED): it cannot be faked by the peer. Nothing when it
// cannot be asked.
std::optional<uid_t> PeerUserOf(qintptr socketDescriptor);

}  // namespace tessaro
