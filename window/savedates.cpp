// Save and load commands of the saved-dates file tarih.dat, which lies in
// the current directory.
#include <QFile>
#include <QFileInfo>

#include "files/savedate.h"
#include "window/dorvantadlg.h"

namespace {

const QString kFileName = QStringLiteral("tarih.dat");

// The stop box of a file error, with the file's full path.
void ReportFileError(dorvanta::FileError cause, const QString& fileName) {
    const std::string path = QFileInfo(fileName).absoluteFilePath().toStdString();
    AfxMessageBox(QString::fromStdString(dorvanta::FileErrorText(cause, path)),
                  MB_OK | MB_ICONSTOP);
}

}  // namespace

void CDorvantaDlg::OnSaveDates() {
    const COleDateTime now = COleDateTime::GetCurrentTime();
    COleDateTime today;
    today.SetDate(now.GetYear(), now.GetMonth(), now.GetDay());
    if (const auto error = dorvanta::SaveSavedDates(QFile::encodeName(kFileName).toStdString(),
                                                    m_dtPicker1, m_dtPicker2, today);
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
    // No file is the first run, not an error. Only a regular file is read,
    // so a pipe or a device under that name cannot stall the start.
    const dorvanta::SavedDatesLoad load =
        dorvanta::LoadSavedDates(QFile::encodeName(strFile).toStdString());
    if (load.outcome == dorvanta::SavedDatesLoad::Outcome::notOpened) {
        if (m_bLoadedOnce) keepShown();
        m_bLoadedOnce = true;
        return true;
    }
    m_bLoadedOnce = true;
    if (load.outcome == dorvanta::SavedDatesLoad::Outcome::failed) {
        ReportFileError(load.error, strFile);
        keepShown();
        return false;
    }
    const CSaveDate& get = load.dates;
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
