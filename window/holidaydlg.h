#pragma once

#include <QString>

#include "dialog/dialog.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QSpinBox;

// The user's holiday list as read from its file.
struct HolidayListFile {
    enum State { Missing, Read, Unreadable };
    State state = Missing;
    QString text;         // the list, decoded
    bool legacy = false;  // not UTF-8: read as Windows-1254 (Turkish)
    QString problem;      // Unreadable: why, in Turkish
};
// Reads only a regular file no bigger than the limit, so that a pipe, a
// device or a huge file of that name can neither stall nor slow the start.
// A file that is not UTF-8 is read as the Turkish Windows code page, the
// encoding a list typed on Windows has; one that is neither is unreadable.
HolidayListFile ReadHolidayListFile(const QString& path);

// "Tatil Listesi": the editor of the user's holiday list. The file's text on
// the left; on the right the official holidays of a chosen year, to see what
// a line adds to or removes from. "Kaydet" checks every line first and, for a
// bad one, names the line and its fault and keeps the editor open; a good
// list is written safely and the box closes with IDOK.
class CHolidayDlg : public CDialog {
    Q_OBJECT
   public:
    CHolidayDlg(const QString& fileName, QWidget* parent = nullptr);

    void OnSave();
    void OnYearChanged();
    // "Takvim Dosyası...": the shown year's official holidays as an
    // iCalendar file that calendar programs import, where the user chooses.
    void OnSaveCalendar();
    // The same file written to `path`; false, after a box, when it failed.
    bool SaveCalendarTo(const QString& path);

    QPlainTextEdit* Editor() const { return m_pEditor; }
    QSpinBox* YearBox() const { return m_pYear; }
    QListWidget* OfficialList() const { return m_pOfficial; }

   protected:
    void CreateControls() override;
    BOOL OnInitDialog() override;

   private:
    QString m_strFile;
    QPlainTextEdit* m_pEditor = nullptr;
    QSpinBox* m_pYear = nullptr;
    QListWidget* m_pOfficial = nullptr;
    QLabel* m_pNotice = nullptr;  // says how the file was read, when that matters
};
