#pragma once

#include <QString>
#include <QTimer>

#include "dialog/dialog.h"
#include "files/safefile.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QSpinBox;

// "Tatil Listesi": the editor of the user's holiday list. The file's text on
// the left; on the right the official holidays of a chosen year, to see what
// a line adds to or removes from. "Kaydet" checks every line first and, for a
// bad one, names the line and its fault and keeps the editor open; a good
// list is written safely and the box closes with IDOK. A list the editor
// cannot show as it is (not readable, or with lines it cannot hold) is shown
// read-only and never saved over; one changed on disk since the editor read
// it is not overwritten without the user's word.
class CHolidayDlg : public CDialog {
    Q_OBJECT
   public:
    CHolidayDlg(const QString& fileName, QWidget* parent = nullptr);

    void OnSave();
    void OnYearChanged();
    // Reads the file into the editor, as when the editor opens.
    void LoadFile();
    // "Takvim Dosyası...": the shown year's official holidays as an
    // iCalendar file that calendar programs import, where the user chooses.
    void OnSaveCalendar();
    // The same file written to `path`; false, after a box, when it failed.
    bool SaveCalendarTo(const QString& path);

    QPlainTextEdit* Editor() const { return m_pEditor; }
    // The editor's text, a line for each of its lines: a line separator
    // typed into a line stays in that line.
    QString EditorText() const;
    QSpinBox* YearBox() const { return m_pYear; }
    QListWidget* OfficialList() const { return m_pOfficial; }

   protected:
    void CreateControls() override;
    BOOL OnInitDialog() override;

   private:
    // Writes the list; `expected` is what the file must still be.
    void SaveText(const QByteArray& text, const dorvanta::files::FileStamp* expected);
    // Appends the next lines of a long list that LoadFile left for later;
    // once the list is whole, the editor takes keys and "Kaydet" clicks.
    void AppendPendingLines();

    QString m_strFile;
    dorvanta::files::FileStamp m_file;  // what the editor read
    QPlainTextEdit* m_pEditor = nullptr;
    QSpinBox* m_pYear = nullptr;
    QListWidget* m_pOfficial = nullptr;
    QLabel* m_pNotice = nullptr;  // says how the file was read, when that matters
    // The lines of a long list not yet in the editor, each after a newline,
    // and whether the whole list can be edited once they are.
    QString m_strPending;
    qsizetype m_nPendingAt = 0;
    bool m_bEditable = false;
    QTimer m_appendTimer;
};
