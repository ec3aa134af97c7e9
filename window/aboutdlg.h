#pragma once

#include "dialog/dialog.h"

// The About box: name, version and author, and buttons that open the web
// page, the donation page and an e-mail to the authors.
class CAboutDlg : public CDialog {
    Q_OBJECT
   public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    void OnWebsite();
    void OnDonate();
    void OnSendMail();

   protected:
    void CreateControls() override;
};

const std::vector<ControlTemplate>& AboutDialogTemplate();
