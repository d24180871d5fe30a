/*
 * Builds the two hosts and sets the command and settings functions; the hosts only store the
 * reference, so `app` may still be under construction.
 */
#include "app/AppLinks.h"

#include "app/AppCaptureHost.h"
#include "app/AppSettings.h"
#include "app/RepositoryHost.h"
#include "app/events/Dispatch.h"

namespace tessaro {

AppLinks MakeAppLinks(App& app) {
    AppLinks links;
    links.captureHost = std::make_unique<AppCaptureHost>(app);
    links.repositoryHost = std::make_unique<AppRepositoryHost>(app);
    links.runCommand = &Dispatch;
    links.saveSettings = &SaveAppSettings;
    return links;
}

}  // namespace tessaro
