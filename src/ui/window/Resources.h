#pragma once

namespace tessaro {

// Makes the program's pictures (":/tessaro/...") available; safe to call more than once.
void LoadResources();

}  // namespace tessaro
