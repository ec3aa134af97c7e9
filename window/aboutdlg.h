#pragma once

#include "dialog/dialog.h"

// The About box: name, version and author, and buttons that open the web
// page, the donation page and an e-mail to the authors, and the licences.
class CAboutDlg : public CDialog {
    Q_OBJECT
   public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    void OnWebsite();
    void OnDonate();
    void OnSendMail();
    // "Lisanslar": the licence texts in a box of their own.
    void OnLicences();

   protected:
    void CreateControls() override;
};

const std::vector<ControlTemplate>& AboutDialogTemplate();
