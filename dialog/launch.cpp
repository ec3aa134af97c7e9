#include "dialog/launch.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace {
LaunchHook& Hook() {
    static LaunchHook hook;
    return hook;
}
}  // namespace

bool OpenWithDesktop(const QUrl& url) {
    // Some desktops report success for a file that is not there.
    if (url.isLocalFile() && !QFileInfo(url.toLocalFile()).isFile()) return false;
    if (const LaunchHook& hook = Hook()) return hook(url);
    return QDesktopServices::openUrl(url);
}

void SetLaunchHook(LaunchHook hook) { Hook() = std::move(hook); }
