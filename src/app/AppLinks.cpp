#include "app/AppLinks.h"

#include "app/AppSettings.h"
#include "app/events/CaptureAnnouncements.h"
#include "app/events/Dispatch.h"
#include "app/events/RepositoryAnnouncements.h"

namespace tessaro {

AppLinks MakeAppLinks(App& app) {
    ConnectCaptureAnnouncements(app);
    ConnectRepositoryAnnouncements(app);
    AppLinks links;
    links.runCommand = &Dispatch;
    links.saveSettings = &SaveAppSettings;
    return links;
}

}  // namespace tessaro
