#pragma once

#include <QString>

#include "dialog/dialog.h"

class QListWidget;
class QPlainTextEdit;
class QSpinBox;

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
};
