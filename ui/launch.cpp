#include "ui/launch.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace {
LaunchHook& Hook() {
    static LaunchHook hook;
    return hook;
}
}  // namespace

void OpenWithDesktop(const QUrl& url) {
    if (const LaunchHook& hook = Hook()) {
        hook(url);
        return;
    }
    // The result is deliberately ignored: a missing handler is not reported.
    QDesktopServices::openUrl(url);
}

void SetLaunchHook(LaunchHook hook) { Hook() = std::move(hook); }

QString FindReadme() {
    const QString name = QString::fromLatin1(kReadmeName);
    const QString local = QDir::current().absoluteFilePath(name);
    if (QFileInfo::exists(local)) return local;
    const QString bin = QCoreApplication::applicationDirPath();
    for (const QString& dir : {bin + QStringLiteral("/../share/dorvanta"), bin}) {
        const QString installed = QDir(dir).absoluteFilePath(name);
        if (QFileInfo::exists(installed)) return QDir::cleanPath(installed);
    }
    return local;
}
