#include "window/holidaydlg.h"

#include <QAbstractButton>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTextBlock>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string_view>
#include <vector>

#include "core/calendar.h"
#include "core/holidays.h"
#include "core/icalendar.h"
#include "core/oledatetime.h"
#include "core/text.h"
#include "window/safefile.h"

namespace {

// The half days before this year follow its rule but are not confirmed.
constexpr int kFirstYearOfTheHalfDayRule = 1981;

// Wide enough for most holiday names beside their dates on one line.
constexpr int kWidthDu = 400;
constexpr int kHeightDu = 203;

enum : int {
    IDC_HOLIDAY_TEXT = 100,
    IDC_HOLIDAY_YEAR,
    IDC_HOLIDAY_OFFICIAL,
    IDC_HOLIDAY_SAVE,
    IDC_HOLIDAY_HINT,
    IDC_HOLIDAY_NOTICE,
    IDC_HOLIDAY_CALENDAR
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
        {IDC_HOLIDAY_CALENDAR, T::PushButton, "Takvim Dosyası...", 297, 3, 96, 13, true, false},
        {IDC_HOLIDAY_NOTICE, T::Label, "", 7, 182, 274, 16, false, true},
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

HolidayListFile ReadHolidayListFile(const QString& path) {
    HolidayListFile out;
    const QFileInfo info(path);
    if (!info.exists()) return out;
    out.state = HolidayListFile::Unreadable;
    if (!info.isFile()) {
        out.problem = QStringLiteral("normal bir dosya değil");
        return out;
    }
    if (static_cast<std::size_t>(info.size()) > dorvanta::kMaxHolidayListBytes) {
        out.problem = QString::fromStdString(dorvanta::TooLargeHolidayListReason());
        return out;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        out.problem = file.error() == QFileDevice::PermissionsError
                          ? QString::fromStdString(dorvanta::SystemErrorText(EACCES))
                          : file.errorString();
        return out;
    }
    const QByteArray bytes = file.read(dorvanta::kMaxHolidayListBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        out.problem = file.errorString();
        return out;
    }
    if (static_cast<std::size_t>(bytes.size()) > dorvanta::kMaxHolidayListBytes) {
        out.problem = QString::fromStdString(dorvanta::TooLargeHolidayListReason());
        return out;
    }
    if (dorvanta::IsUtf8(std::string_view(bytes.constData(), bytes.size()))) {
        out.text = QString::fromUtf8(bytes);
    } else {
        QStringDecoder turkish("windows-1254");
        const QString text = turkish.isValid() ? turkish.decode(bytes) : QString();
        // A byte the code page does not have would come back as a
        // replacement character; such a file is not the user's list as typed.
        if (!turkish.isValid() || turkish.hasError() ||
            text.contains(QChar::ReplacementCharacter)) {
            out.problem = QStringLiteral("ne UTF-8 ne de Windows-1254 (Türkçe) metni");
            return out;
        }
        out.text = text;
        out.legacy = true;
    }
    // The editor works in lines; the list is saved with the line ends of
    // this system.
    out.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.state = HolidayListFile::Read;
    return out;
}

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
    m_pNotice = static_cast<QLabel*>(GetDlgItem(IDC_HOLIDAY_NOTICE));
    m_pNotice->setWordWrap(true);
    m_pNotice->hide();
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
    connect(qobject_cast<QAbstractButton*>(GetDlgItem(IDC_HOLIDAY_CALENDAR)),
            &QAbstractButton::clicked, this, [this] { OnSaveCalendar(); });
}

BOOL CHolidayDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const HolidayListFile list = ReadHolidayListFile(m_strFile);
    if (list.state == HolidayListFile::Unreadable) {
        // Saving would replace entries the editor never saw.
        AfxMessageBox(QStringLiteral("%1 okunamadı: %2. Liste bu yüzden kaydedilemez.")
                          .arg(QDir::toNativeSeparators(m_strFile), list.problem));
        m_pEditor->setReadOnly(true);
        GetDlgItem(IDC_HOLIDAY_SAVE)->setEnabled(false);
        m_pNotice->setText(QStringLiteral("Dosya okunamadı: %1.").arg(list.problem));
    } else if (list.legacy) {
        m_pNotice->setText(
            QStringLiteral("Dosya Windows-1254 (Türkçe) kodlamasıyla okundu; UTF-8 olarak "
                           "kaydedilecek."));
    }
    m_pNotice->setVisible(!m_pNotice->text().isEmpty());
    m_pEditor->setPlainText(list.text);
    // The program's own "today", as everywhere else in the window.
    const int year = COleDateTime::GetCurrentTime().GetYear();
    m_pYear->setValue(std::clamp(year, dorvanta::kFirstHolidayYear, dorvanta::kLastHolidayYear));
    OnYearChanged();
    return TRUE;
}

void CHolidayDlg::OnYearChanged() {
    m_pOfficial->clear();
    if (m_pYear->value() < kFirstYearOfTheHalfDayRule) {
        // The 1935 law's half days are not known for certain; the list shows
        // those of the 1981 rule and says so.
        auto* note = new QListWidgetItem(
            QStringLiteral("1981 öncesinin yarım günleri 1981 kuralıyla gösterilir; "
                           "doğrulanmamıştır."),
            m_pOfficial);
        note->setFlags(Qt::NoItemFlags);
        note->setToolTip(note->text());
    }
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
    QByteArray text = m_pEditor->toPlainText().toUtf8();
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
    // Every line ends with a newline, so that a line appended later with
    // "echo ... >>" is a line of its own.
    if (!text.isEmpty() && !text.endsWith('\n')) text.append('\n');
    QDir().mkpath(QFileInfo(m_strFile).absolutePath());
    if (const auto error = WriteFileSafely(m_strFile, text); error != dorvanta::FileError::none) {
        ReportFileError(error, m_strFile);
        return;
    }
    accept();
}

void CHolidayDlg::OnSaveCalendar() {
    const int year = m_pYear->value();
    const QString suggested =
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            .filePath(QStringLiteral("resmi-tatiller-%1.ics").arg(year));
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Takvim Dosyası Olarak Kaydet"), suggested,
        QStringLiteral("iCalendar dosyaları (*.ics)"), nullptr, QFileDialog::DontUseNativeDialog);
    if (!path.isEmpty()) SaveCalendarTo(path);
}

bool CHolidayDlg::SaveCalendarTo(const QString& path) {
    const std::vector<dorvanta::Holiday> days = dorvanta::OfficialHolidays(m_pYear->value());
    const std::string file = dorvanta::HolidayCalendar(days, QDateTime::currentSecsSinceEpoch());
    if (const auto error = WriteFileSafely(path, QByteArray::fromStdString(file));
        error != dorvanta::FileError::none) {
        ReportFileError(error, path);
        return false;
    }
    return true;
}
