#pragma once

#include <string>

#include "platform/Autostart.h"

namespace tessaro {

// Starts the program at logon through an XDG autostart entry, "autostart/Tessaro.desktop" in
// the user's configuration folder.
class XdgAutostart : public Autostart {
  public:
    // Uses $XDG_CONFIG_HOME, or ~/.config when it is unset or not an absolute path.
    XdgAutostart();
    // Uses `configFolder` (ending with "/") instead of the user's configuration folder.
    explicit XdgAutostart(std::string configFolder);

    bool CreateEntry(const AutostartEntry& entry) override;

    // Full path of the entry file.
    std::string EntryPath() const;
    // The text of the entry file for `entry`.
    static std::string EntryText(const AutostartEntry& entry);

  private:
    std::string configFolder_;
};

}  // namespace tessaro
