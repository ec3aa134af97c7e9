// Save and load commands of the saved-dates file tarih.dat, which lies in
// the current directory.
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstdint>
#include <span>
#include <vector>

#include "core/savedate.h"
#include "window/dorvantadlg.h"

namespace {

const QString kFileName = QStringLiteral("tarih.dat");

// errno tells the cause; where Qt refused by its own check it is still 0.
dorvanta::FileError CauseOf(int err, dorvanta::FileError fallback) {
    return err != 0 ? dorvanta::FileErrorFromErrno(err) : fallback;
}

void ReportFileError(dorvanta::FileError cause, const QString& strFile) {
    const std::string path = QFileInfo(strFile).absoluteFilePath().toStdString();
    AfxMessageBox(QString::fromStdString(dorvanta::FileErrorText(cause, path)),
                  MB_OK | MB_ICONSTOP);
}

// Writes the bytes and renames the file over the old one; none when that worked,
// otherwise the cause.
dorvanta::FileError WriteAndCommit(QSaveFile& file, const std::vector<std::uint8_t>& bytes) {
    const auto size = static_cast<qint64>(bytes.size());
    errno = 0;
    if (file.write(reinterpret_cast<const char*>(bytes.data()), size) != size || !file.flush())
        return CauseOf(errno, dorvanta::FileError::generic);
    errno = 0;
    if (!file.commit()) return CauseOf(errno, dorvanta::FileError::generic);
    return dorvanta::FileError::none;
}

}  // namespace

void CDorvantaDlg::OnSaveDates() {
    const QString strFile = kFileName;
    // The dates go to a new file that replaces the old one only once it is
    // complete, so a failed save leaves the previous dates whole.
    QSaveFile FileS(strFile);
    errno = 0;
    if (!FileS.open(QIODevice::WriteOnly)) {
        // Qt's own refusals (a directory, a read-only file) leave errno at 0.
        ReportFileError(CauseOf(errno, dorvanta::FileError::accessDenied), strFile);
        return;
    }
    const COleDateTime now = COleDateTime::GetCurrentTime();
    m_dtToday.SetDate(now.GetYear(), now.GetMonth(), now.GetDay());
    const std::vector<std::uint8_t> bytes =
        dorvanta::SavedDatesBytes(m_dtPicker1, m_dtPicker2, m_dtToday);
    if (const auto error = WriteAndCommit(FileS, bytes); error != dorvanta::FileError::none)
        ReportFileError(error, strFile);
}

bool CDorvantaDlg::LoadDates() {
    m_dtToday = COleDateTime::GetCurrentTime();
    m_dtMonth1 = m_dtMonth2 = m_dtPicker1 = m_dtPicker2 = m_dtToday;
    UpdateDayOfYear1();
    UpdateDayOfYear2();

    const QString strFile = kFileName;
    QFile FileO(strFile);
    // No file is the first run, not an error. Only a regular file is read,
    // so a pipe or a device under that name cannot stall the start.
    if (!QFileInfo(strFile).isFile() || !FileO.open(QIODevice::ReadOnly)) return true;
    errno = 0;
    const QByteArray data = FileO.read(CSaveDate::kFileSize);
    if (FileO.error() != QFileDevice::NoError) {
        ReportFileError(CauseOf(errno, dorvanta::FileError::hardIO), strFile);
        return false;
    }

    CSaveDate get;
    const dorvanta::FileError error =
        dorvanta::ReadSavedDates(std::span(reinterpret_cast<const std::uint8_t*>(data.constData()),
                                           static_cast<std::size_t>(data.size())),
                                 get);
    if (error != dorvanta::FileError::none) {
        ReportFileError(error, strFile);
        return false;
    }
    for (int nCal : {0, 1}) {
        const COleDateTime& stored = nCal == 0 ? get.m_dtDate1 : get.m_dtDate2;
        CalendarPair pair = Pair(nCal);
        pair.picker = dorvanta::IsTodaySentinel(stored) ? m_dtToday : stored;
        pair.month = pair.picker;
        UpdateDayOfYear(nCal);
    }
    Calculate();
    return true;
}
