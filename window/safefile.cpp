#include "window/safefile.h"

#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

#include "dialog/dialog.h"

namespace {

// errno tells the cause; where Qt refused by its own check it is still 0.
dorvanta::FileError CauseOf(int err, dorvanta::FileError fallback) {
    return err != 0 ? dorvanta::FileErrorFromErrno(err) : fallback;
}

}  // namespace

dorvanta::FileError WriteFileSafely(const QString& fileName, const QByteArray& content) {
    // A pipe would block the open, a device would be replaced by a file.
    if (const QFileInfo target(fileName); target.exists() && !target.isFile())
        return dorvanta::FileError::accessDenied;
    QSaveFile file(fileName);
    errno = 0;
    // Qt's own refusals (a read-only file) leave errno at 0.
    if (!file.open(QIODevice::WriteOnly)) return CauseOf(errno, dorvanta::FileError::accessDenied);
    errno = 0;
    if (file.write(content) != content.size() || !file.flush())
        return CauseOf(errno, dorvanta::FileError::generic);
    errno = 0;
    if (!file.commit()) return CauseOf(errno, dorvanta::FileError::generic);
    return dorvanta::FileError::none;
}

void ReportFileError(dorvanta::FileError cause, const QString& fileName) {
    const std::string path = QFileInfo(fileName).absoluteFilePath().toStdString();
    AfxMessageBox(QString::fromStdString(dorvanta::FileErrorText(cause, path)),
                  MB_OK | MB_ICONSTOP);
}
