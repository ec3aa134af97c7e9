#include "window/holidaydlg.h"

#include <QAbstractButton>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBlock>
#include <algorithm>
#include <chrono>
#include <string_view>
#include <vector>

#include "core/calendar.h"
#include "core/holidays.h"
#include "core/oledatetime.h"
#include "window/safefile.h"

namespace {

// Wide enough for most holiday names beside their dates on one line.
constexpr int kWidthDu = 400;
constexpr int kHeightDu = 203;

enum : int {
    IDC_HOLIDAY_TEXT = 100,
    IDC_HOLIDAY_YEAR,
    IDC_HOLIDAY_OFFICIAL,
    IDC_HOLIDAY_SAVE,
    IDC_HOLIDAY_HINT
};

const std::vector<ControlTemplate>& HolidayDialogTemplate() {
    using T = ControlTemplate;
    static const std::vector<ControlTemplate> controls = {
        {-1, T::Label, "Kendi tatil listeniz:", 7, 6, 170, 8, false, true},
        {-1, T::Label, "Resmî tatiller, yıl:", 185, 6, 62, 8, false, true},
        {IDC_HOLIDAY_HINT, T::Label,
         "Bir satıra bir tarih: YYYY-AA-GG ve isterseniz adı; -YYYY-AA-GG resmî bir tatili "
         "kaldırır; # açıklamadır.",
         7, 166, 386, 16, false, true},
        {IDC_HOLIDAY_SAVE, T::DefPushButton, "Kaydet", 285, 182, 52, 14, true, true},
        {IDCANCEL, T::PushButton, "İptal", 341, 182, 52, 14, true, false},
    };
    return controls;
}

// Takes Enter from the year box and the list: there the user picks what to
// look at, and Enter must not save the list and close the box.
class KeepEnter : public QObject {
   public:
    using QObject::QObject;

   protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(watched)) spin->interpretText();
        return true;
    }
};

}  // namespace

CHolidayDlg::CHolidayDlg(const QString& fileName, QWidget* parent)
    : CDialog(parent), m_strFile(fileName) {
    setWindowTitle(QStringLiteral("Tatil Listesi"));
}

void CHolidayDlg::CreateControls() {
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(9);
    SetDialogFont(font);
    SetClientSize(kWidthDu, kHeightDu);
    m_pEditor = new QPlainTextEdit;
    m_pEditor->setAccessibleName(QStringLiteral("Kendi tatil listeniz"));
    m_pEditor->setTabChangesFocus(true);
    AddControl(IDC_HOLIDAY_TEXT, m_pEditor, QRect(7, 16, 170, 146), true, true);
    m_pYear = new QSpinBox;
    m_pYear->setRange(dorvanta::kFirstHolidayYear, dorvanta::kLastHolidayYear);
    m_pYear->setAccessibleName(QStringLiteral("Resmî tatillerin yılı"));
    AddControl(IDC_HOLIDAY_YEAR, m_pYear, QRect(251, 4, 42, 12), true, true);
    m_pOfficial = new QListWidget;
    m_pOfficial->setAccessibleName(QStringLiteral("Resmî tatiller"));
    // The names of a day that holds two holidays take a second line rather
    // than run past the edge.
    m_pOfficial->setWordWrap(true);
    m_pOfficial->setTextElideMode(Qt::ElideNone);
    m_pOfficial->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pOfficial->setResizeMode(QListView::Adjust);
    AddControl(IDC_HOLIDAY_OFFICIAL, m_pOfficial, QRect(185, 18, 208, 144), true, false);
    CreateFromTemplate(HolidayDialogTemplate());
    // A larger font must not cut the hint off at the window's edge.
    static_cast<QLabel*>(GetDlgItem(IDC_HOLIDAY_HINT))->setWordWrap(true);
    // Enter presses the button that has the focus, so that it cancels on
    // "İptal"; elsewhere it stays with "Kaydet".
    for (int id : {int{IDC_HOLIDAY_SAVE}, IDCANCEL})
        static_cast<QPushButton*>(GetDlgItem(id))->setAutoDefault(true);
    auto* keepEnter = new KeepEnter(this);
    m_pYear->installEventFilter(keepEnter);
    m_pOfficial->installEventFilter(keepEnter);
    connect(m_pYear, &QSpinBox::valueChanged, this, [this] { OnYearChanged(); });
    connect(qobject_cast<QAbstractButton*>(GetDlgItem(IDC_HOLIDAY_SAVE)), &QAbstractButton::clicked,
            this, [this] { OnSave(); });
    connect(qobject_cast<QAbstractButton*>(GetDlgItem(IDCANCEL)), &QAbstractButton::clicked, this,
            [this] { reject(); });
}

BOOL CHolidayDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    QFile file(m_strFile);
    if (QFileInfo(m_strFile).isFile() && file.open(QIODevice::ReadOnly))
        m_pEditor->setPlainText(QString::fromUtf8(file.readAll()));
    // The program's own "today", as everywhere else in the window.
    const int year = COleDateTime::GetCurrentTime().GetYear();
    m_pYear->setValue(std::clamp(year, dorvanta::kFirstHolidayYear, dorvanta::kLastHolidayYear));
    OnYearChanged();
    return TRUE;
}

void CHolidayDlg::OnYearChanged() {
    m_pOfficial->clear();
    for (const dorvanta::Holiday& h : dorvanta::OfficialHolidays(m_pYear->value())) {
        const std::chrono::year_month_day ymd = dorvanta::CivilOfDayNumber(h.day);
        const QDate date(static_cast<int>(ymd.year()),
                         static_cast<int>(static_cast<unsigned>(ymd.month())),
                         static_cast<int>(static_cast<unsigned>(ymd.day())));
        QString text =
            date.toString(Qt::ISODate) + QStringLiteral("  ") + QString::fromStdString(h.name);
        if (h.kind == dorvanta::HolidayKind::HalfDay) text += QStringLiteral(" (yarım gün)");
        // The whole text also as a tip, for a name longer than the list is wide.
        auto* item = new QListWidgetItem(text, m_pOfficial);
        item->setToolTip(text);
    }
}

void CHolidayDlg::OnSave() {
    const QByteArray text = m_pEditor->toPlainText().toUtf8();
    const dorvanta::UserHolidays list =
        dorvanta::ParseHolidayFile(std::string_view(text.constData(), text.size()));
    if (!list.errors.empty()) {
        const dorvanta::HolidayLineError& first = list.errors.front();
        AfxMessageBox(QStringLiteral("%1. satır: %2")
                          .arg(first.line)
                          .arg(QString::fromStdString(first.fault)));
        // The cursor goes to the bad line, ready to mend it.
        QTextCursor cursor(m_pEditor->document()->findBlockByNumber(first.line - 1));
        m_pEditor->setTextCursor(cursor);
        GotoDlgCtrl(m_pEditor);
        return;
    }
    QDir().mkpath(QFileInfo(m_strFile).absolutePath());
    if (const auto error = WriteFileSafely(m_strFile, text); error != dorvanta::FileError::none) {
        ReportFileError(error, m_strFile);
        return;
    }
    accept();
}
