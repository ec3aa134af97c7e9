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
#include <QTextBlock>
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "core/calendar.h"
#include "core/holidays.h"
#include "core/icalendar.h"
#include "core/oledatetime.h"
#include "files/holidaylist.h"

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

// A document takes a few thousand lines in well under the time a user
// notices; the largest list a reader accepts holds a hundred thousand, which
// take a second. The editor shows the first lines at once and appends the
// rest a block at a time, so that it opens and answers while they come in.
constexpr int kLinesAtOnce = 2000;

// The place of the n-th newline at or after `from`; the end when there are
// fewer.
qsizetype NthNewline(const QString& text, qsizetype from, int n) {
    qsizetype at = from - 1;
    for (int i = 0; i < n; ++i) {
        at = text.indexOf(u'\n', at + 1);
        if (at < 0) return text.size();
    }
    return at;
}

// "4. satır" or "2., 5. ve 9. satırlar", with the rest counted past a few.
QString LineNumbers(const std::vector<int>& lines) {
    constexpr std::size_t kNamed = 4;
    if (lines.size() == 1) return QStringLiteral("%1. satır").arg(lines.front());
    QStringList named;
    for (std::size_t i = 0; i < lines.size() && i < kNamed; ++i)
        named << QStringLiteral("%1.").arg(lines[i]);
    if (lines.size() > kNamed)
        return named.join(QStringLiteral(", ")) +
               QStringLiteral(" satırlar ve %1 satır daha").arg(lines.size() - kNamed);
    const QString last = named.takeLast();
    return named.join(QStringLiteral(", ")) + QStringLiteral(" ve ") + last +
           QStringLiteral(" satırlar");
}

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

// The stop box of a file that could not be written.
void ReportNotSaved(const QString& path, const dorvanta::files::FileFault& fault) {
    AfxMessageBox(QStringLiteral("%1 kaydedilemedi: %2.")
                      .arg(Native(path), QString::fromStdString(dorvanta::files::FaultText(fault))),
                  MB_OK | MB_ICONSTOP);
}

}  // namespace

CHolidayDlg::CHolidayDlg(const QString& fileName, QWidget* parent)
    : CDialog(parent), m_strFile(fileName) {
    setWindowTitle(QStringLiteral("Tatil Listesi"));
    m_appendTimer.setSingleShot(true);
    connect(&m_appendTimer, &QTimer::timeout, this, [this] { AppendPendingLines(); });
}

void CHolidayDlg::CreateControls() {
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(9);
    SetDialogFont(font);
    SetClientSize(kWidthDu, kHeightDu);
    m_pEditor = new QPlainTextEdit;
    m_pEditor->setAccessibleName(QStringLiteral("Kendi tatil listeniz"));
    m_pEditor->setTabChangesFocus(true);
    // A word wider than the editor is broken anywhere at once: Qt's search
    // for a word boundary inside it would start again at every line it
    // fills, which grows with the square of the word's length.
    m_pEditor->setWordWrapMode(QTextOption::WrapAnywhere);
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
    LoadFile();
    // The program's own "today", as everywhere else in the window.
    const int year = COleDateTime::GetCurrentTime().GetYear();
    m_pYear->setValue(std::clamp(year, dorvanta::kFirstHolidayYear, dorvanta::kLastHolidayYear));
    OnYearChanged();
    return TRUE;
}

void CHolidayDlg::LoadFile() {
    using dorvanta::files::HolidayList;
    const HolidayList list =
        dorvanta::files::ReadHolidayList(QFile::encodeName(m_strFile).toStdString());
    m_file = list.file;
    // Saving would replace what the editor cannot show with what it shows.
    const bool editable = list.Editable();
    m_bEditable = editable;
    QString notice;
    if (list.state == HolidayList::State::unreadable) {
        const QString why = QString::fromStdString(dorvanta::files::UnreadableReason(list));
        AfxMessageBox(QStringLiteral("%1 okunamadı: %2. Liste bu yüzden kaydedilemez.")
                          .arg(Native(m_strFile), why));
        notice = QStringLiteral("Dosya okunamadı: %1.").arg(why);
    } else if (!editable) {
        const dorvanta::files::HolidayLineError* first = nullptr;
        for (const auto& e : list.errors)
            if (e.line == list.unshown.front()) first = &e;
        const QString fault = first ? QString::fromStdString(first->fault) : QString();
        AfxMessageBox(QStringLiteral("%1 dosyasının %2. satırı okunamadı: %3. Liste bu yüzden "
                                     "burada düzenlenemez; dosyayı başka bir düzenleyiciyle "
                                     "düzeltin.")
                          .arg(Native(m_strFile))
                          .arg(list.unshown.front())
                          .arg(fault));
        notice = QStringLiteral("%1 okunamadı; liste yalnızca gösteriliyor.")
                     .arg(LineNumbers(list.unshown));
    } else if (!list.converted.empty()) {
        notice = QStringLiteral(
                     "%1 Windows-1254 (Türkçe) kodlamasıyla okundu; liste UTF-8 "
                     "olarak kaydedilecek.")
                     .arg(LineNumbers(list.converted));
    }
    m_pNotice->setText(notice);
    m_pNotice->setVisible(!notice.isEmpty());
    m_appendTimer.stop();
    m_strPending = QString::fromStdString(list.text);
    // The first lines, without the newline that ends the last of them: what
    // is left begins with a newline, and so does every block appended.
    m_nPendingAt = NthNewline(m_strPending, 0, kLinesAtOnce);
    // What the user types or undoes must not meet lines still coming in.
    m_pEditor->document()->setUndoRedoEnabled(false);
    m_pEditor->setPlainText(m_strPending.left(m_nPendingAt));
    AppendPendingLines();
}

void CHolidayDlg::AppendPendingLines() {
    if (m_nPendingAt < m_strPending.size()) {
        const qsizetype end = NthNewline(m_strPending, m_nPendingAt, kLinesAtOnce + 1);
        QTextCursor cursor(m_pEditor->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(m_strPending.mid(m_nPendingAt, end - m_nPendingAt));
        m_nPendingAt = end;
    }
    const bool whole = m_nPendingAt >= m_strPending.size();
    m_pEditor->setReadOnly(!whole || !m_bEditable);
    GetDlgItem(IDC_HOLIDAY_SAVE)->setEnabled(whole && m_bEditable);
    if (!whole) {
        m_appendTimer.start(0);
        return;
    }
    m_strPending.clear();
    m_nPendingAt = 0;
    m_pEditor->document()->setUndoRedoEnabled(true);
}

QString CHolidayDlg::EditorText() const {
    QString text;
    const QTextDocument* doc = m_pEditor->document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        if (block != doc->begin()) text += u'\n';
        text += block.text();
    }
    return text;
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
        const std::chrono::year_month_day ymd{h.day};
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
    const QByteArray text = EditorText().toUtf8();
    const dorvanta::files::HolidayList list =
        dorvanta::files::ParseHolidayList(std::string_view(text.constData(), text.size()));
    if (!list.errors.empty()) {
        const dorvanta::files::HolidayLineError& first = list.errors.front();
        AfxMessageBox(QStringLiteral("%1. satır: %2")
                          .arg(first.line)
                          .arg(QString::fromStdString(first.fault)));
        // The cursor goes to the bad line, ready to mend it.
        QTextCursor cursor(m_pEditor->document()->findBlockByNumber(first.line - 1));
        m_pEditor->setTextCursor(cursor);
        GotoDlgCtrl(m_pEditor);
        return;
    }
    SaveText(text, &m_file);
}

void CHolidayDlg::SaveText(const QByteArray& text, const dorvanta::files::FileStamp* expected) {
    using Kind = dorvanta::files::FileFault::Kind;
    const dorvanta::files::FileFault fault =
        dorvanta::files::SaveHolidayList(QFile::encodeName(m_strFile).toStdString(),
                                         std::string_view(text.constData(), text.size()), expected);
    if (!fault) {
        accept();
        return;
    }
    if (fault.kind != Kind::changed) {
        ReportNotSaved(m_strFile, fault);
        return;
    }
    // Someone (another program, "echo ... >>") changed the list while the
    // editor was open: saving now would drop their lines without a word.
    switch (AfxQuestionBox(
        QStringLiteral("%1, Tatil Listesi açıldıktan sonra değişti. Dosyadaki listeyi yeniden "
                       "yükleyebilir (buradaki değişiklikleriniz kaybolur) ya da buradaki "
                       "listeyi onun üzerine yazabilirsiniz (dosyadaki değişiklikler kaybolur).")
            .arg(Native(m_strFile)),
        QStringLiteral("Yeniden Yükle"), QStringLiteral("Üzerine Yaz"))) {
        case IDYES:
            LoadFile();
            GotoDlgCtrl(m_pEditor);
            return;
        case IDNO:
            SaveText(text, nullptr);
            return;
        default:
            return;
    }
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
    if (const dorvanta::files::FileFault fault =
            dorvanta::files::WriteFileSafely(QFile::encodeName(path).toStdString(), file)) {
        ReportNotSaved(path, fault);
        return false;
    }
    return true;
}
