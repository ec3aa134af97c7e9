#include "window/aboutdlg.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "dialog/launch.h"
#include "dialog/winapp.h"
#include "window/shell.h"

namespace {
constexpr int kAboutWidthDu = 242;
constexpr int kAboutHeightDu = 118;
// Control numbers of the About box.
constexpr int IDC_ABOUT_ICON = 130;
constexpr int IDC_WEBSITE = 1012;
constexpr int IDC_DONATE = 1013;
constexpr int IDC_SENDMAIL = 1015;
constexpr int IDC_LICENCES = 1016;
}  // namespace

const std::vector<ControlTemplate>& AboutDialogTemplate() {
    using T = ControlTemplate;
    static const std::vector<ControlTemplate> controls = {
        {IDC_ABOUT_ICON, T::Icon, nullptr, 11, 17, 20, 20, false, false},
        {-1, T::Label, "Dorvanta 1.0.0.3", 43, 10, 82, 8, false, true},
        {-1, T::Label, "Telif Hakkı © 2026 Dorvanta Geliştiricileri", 43, 100, 164, 8, false, true},
        {IDOK, T::DefPushButton, "OK", 185, 7, 50, 16, true, true},
        {IDC_WEBSITE, T::PushButton, "Programın Sitesi", 43, 46, 92, 14, true, false},
        {IDC_DONATE, T::PushButton, "Bağışta Bulunun", 43, 64, 92, 14, true, false},
        {-1, T::Label, "Dorvanta Geliştiricileri", 43, 22, 52, 8, false, true},
        {IDC_SENDMAIL, T::PushButton, "E-Posta Gönderin", 43, 82, 92, 14, true, false},
        {-1, T::Label, "(iletisim@example.org)", 143, 85, 87, 8, false, true},
        {-1, T::Label, "[15 Aralık 2026]", 43, 34, 92, 8, false, true},
        {IDC_LICENCES, T::PushButton, "Lisanslar", 143, 64, 92, 14, true, false},
    };
    return controls;
}

CAboutDlg::CAboutDlg(QWidget* parent) : CDialog(parent) {
    setWindowTitle(QStringLiteral("Dorvanta Hakkında"));
}

void CAboutDlg::CreateControls() {
    QFont font(QStringLiteral("MS Shell Dlg"));
    font.setPointSize(8);
    SetDialogFont(font);
    SetClientSize(kAboutWidthDu, kAboutHeightDu);
    CreateFromTemplate(AboutDialogTemplate());
    if (auto* icon = qobject_cast<QLabel*>(GetDlgItem(IDC_ABOUT_ICON))) {
        const QRect r = icon->geometry();
        icon->setPixmap(ProgramIcon().pixmap(32, 32));
        icon->setGeometry(r.x(), r.y(), 32, 32);
    }
    // The author's name and the rights notice may be longer than their
    // template width in a substituted font; let them take the room they need.
    for (QLabel* label : ClientArea()->findChildren<QLabel*>()) {
        if (label->pixmap().isNull()) label->resize(label->sizeHint().width(), label->height());
    }
    const struct {
        int id;
        void (CAboutDlg::*handler)();
    } commands[] = {
        {IDC_WEBSITE, &CAboutDlg::OnWebsite},
        {IDC_DONATE, &CAboutDlg::OnDonate},
        {IDC_SENDMAIL, &CAboutDlg::OnSendMail},
        {IDC_LICENCES, &CAboutDlg::OnLicences},
    };
    for (const auto& c : commands) {
        auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(c.id));
        connect(button, &QAbstractButton::clicked, this, [this, h = c.handler] { (this->*h)(); });
    }
    auto* ok = qobject_cast<QAbstractButton*>(GetDlgItem(IDOK));
    // Qt's own word for the button, as the message boxes show it.
    NeedQtTexts();
    ok->setText(QCoreApplication::translate("QPlatformTheme", "OK"));
    connect(ok, &QAbstractButton::clicked, this, [this] {
        UpdateData(TRUE);
        accept();
    });
}

void CAboutDlg::OnWebsite() { OpenOrWarn(QUrl(QString::fromLatin1(kWebsiteUrl))); }
void CAboutDlg::OnDonate() { OpenOrWarn(QUrl(QString::fromLatin1(kDonateUrl))); }
void CAboutDlg::OnSendMail() { OpenOrWarn(QUrl(QString::fromLatin1(kMailUrl))); }

// The program's licence and the notices of the data it carries, which the
// licences ask to be shown with every copy.
void CAboutDlg::OnLicences() {
    QFile file(QStringLiteral(":/licences.txt"));
    file.open(QIODevice::ReadOnly);
    QMessageBox box(QMessageBox::Information, QStringLiteral("Lisanslar"),
                    QStringLiteral("Dorvanta MIT (Expat) lisansıyla dağıtılır. Bayram tarihleri "
                                   "python-holidays verisinden derlenmiştir."),
                    QMessageBox::Ok, this);
    box.setDetailedText(QString::fromUtf8(file.readAll()));
    box.exec();
}
