// Save and load commands of the saved-dates file tarih.dat, which lies in
// the current directory.
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdint>
#include <span>
#include <vector>

#include "core/savedate.h"
#include "window/dorvantadlg.h"
#include "window/safefile.h"

namespace {

const QString kFileName = QStringLiteral("tarih.dat");

// errno tells the cause of a failed read.
dorvanta::FileError ReadCause(int err) {
    return err != 0 ? dorvanta::FileErrorFromErrno(err) : dorvanta::FileError::hardIO;
}

}  // namespace

void CDorvantaDlg::OnSaveDates() {
    const COleDateTime now = COleDateTime::GetCurrentTime();
    COleDateTime today;
    today.SetDate(now.GetYear(), now.GetMonth(), now.GetDay());
    const std::vector<std::uint8_t> bytes =
        dorvanta::SavedDatesBytes(m_dtPicker1, m_dtPicker2, today);
    const QByteArray content(reinterpret_cast<const char*>(bytes.data()),
                             static_cast<qsizetype>(bytes.size()));
    if (const auto error = WriteFileSafely(kFileName, content);
        error != dorvanta::FileError::none) {
        ReportFileError(error, kFileName);
        return;
    }
    m_dtToday = today;
}

bool CDorvantaDlg::LoadDates() {
    // A load that applies nothing leaves the dates as the window shows them,
    // so that a save or a calculation right after it does not use dates that
    // are not on screen.
    const COleDateTime shown[] = {m_dtPicker1, m_dtMonth1, m_dtPicker2, m_dtMonth2};
    const auto keepShown = [this, &shown] {
        m_dtPicker1 = shown[0];
        m_dtMonth1 = shown[1];
        m_dtPicker2 = shown[2];
        m_dtMonth2 = shown[3];
        UpdateDayOfYear1();
        UpdateDayOfYear2();
    };
    m_dtToday = COleDateTime::GetCurrentTime();
    m_dtMonth1 = m_dtMonth2 = m_dtPicker1 = m_dtPicker2 = m_dtToday;
    UpdateDayOfYear1();
    UpdateDayOfYear2();

    const QString strFile = kFileName;
    QFile FileO(strFile);
    // No file is the first run, not an error. Only a regular file is read,
    // so a pipe or a device under that name cannot stall the start.
    if (!QFileInfo(strFile).isFile() || !FileO.open(QIODevice::ReadOnly)) {
        if (m_bLoadedOnce) keepShown();
        m_bLoadedOnce = true;
        return true;
    }
    m_bLoadedOnce = true;
    errno = 0;
    const QByteArray data = FileO.read(CSaveDate::kFileSize);
    if (FileO.error() != QFileDevice::NoError) {
        ReportFileError(ReadCause(errno), strFile);
        keepShown();
        return false;
    }

    CSaveDate get;
    const dorvanta::FileError error =
        dorvanta::ReadSavedDates(std::span(reinterpret_cast<const std::uint8_t*>(data.constData()),
                                           static_cast<std::size_t>(data.size())),
                                 get);
    if (error != dorvanta::FileError::none) {
        ReportFileError(error, strFile);
        keepShown();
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
