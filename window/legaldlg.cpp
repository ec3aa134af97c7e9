#include "window/legaldlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/deadline.h"
#include "core/leave.h"
#include "core/legaltext.h"
#include "dialog/controls.h"
#include "window/dorvantadlg.h"

namespace {

using namespace dorvanta;

constexpr int kWidthDu = 330;
constexpr int kHeightDu = 330;

QString Text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The date controls' days and the core's.
QDate QDateOf(std::chrono::sys_days day) { return ToQDate(NumberOfDay(day)); }
std::chrono::sys_days DayOfQDate(QDate date) { return DayFromNumber(DayNumberOfQDate(date)); }

// "28 Şubat 2025 Cuma", as the command line writes it.
QString LongDate(std::chrono::sys_days day) {
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    return turkish.toString(QDateOf(day), QStringLiteral("d MMMM yyyy dddd"));
}

QString DotDate(std::chrono::sys_days day) {
    char date[10];
    FormatDotDate(day, date);
    return QString::fromLatin1(date, sizeof date);
}

QString Line(std::string_view label, const QString& value) {
    return Text(label) + QStringLiteral(": ") + value + u'\n';
}

QDateEdit* MakeDateEdit(const QString& name) {
    auto* edit = new QDateEdit;
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edit->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    edit->setDateRange(QDate(kFirstHolidayYear, 1, 1), QDate(kLastHolidayYear, 12, 31));
    edit->setAccessibleName(name);
    return edit;
}

QPlainTextEdit* MakeResult(const QString& name) {
    auto* result = new QPlainTextEdit;
    result->setReadOnly(true);
    result->setTabChangesFocus(true);
    // Read-only text still takes the keyboard, so that a screen reader's
    // user can move through it line by line.
    result->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    result->setAccessibleName(name);
    return result;
}

QLabel* Buddy(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

constexpr std::string_view kWeekdayNames[] = {"Pazar",    "Pazartesi", "Salı",     "Çarşamba",
                                              "Perşembe", "Cuma",      "Cumartesi"};
constexpr std::string_view kWeekdayShort[] = {"Paz", "Pzt", "Sal", "Çar", "Per", "Cum", "Cmt"};
// The boxes in the order of a Turkish week.
constexpr unsigned kWeekOrder[] = {1, 2, 3, 4, 5, 6, 0};

}  // namespace

CLegalDlg::CLegalDlg(std::chrono::sys_days start, const UserHolidays& user, Transfer transfer,
                     QWidget* parent)
    : CDialog(parent), m_start(start), m_user(user), m_transfer(std::move(transfer)) {
    setWindowTitle(QStringLiteral("Süre ve İzin Hesabı"));
    m_bListInUse = !user.added.empty() || !user.removed.empty();
    // The list's own days are days off; its removals do not make an official
    // holiday chargeable to a leave.
    UserHolidays added;
    added.added = user.added;
    m_companyDays = HolidaySet(added, false);
}

void CLegalDlg::CreateControls() {
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(9);
    SetDialogFont(font);
    SetClientSize(kWidthDu, kHeightDu);

    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    m_pTabs = new QTabWidget;
    m_pTabs->setObjectName(QStringLiteral("tabs"));
    m_pTabs->setAccessibleName(QStringLiteral("Hesap türü"));
    m_pTabs->addTab(BuildPeriodPage(), QStringLiteral("&Yasal Süre"));
    m_pTabs->addTab(BuildLeavePage(), QStringLiteral("Yıllık İ&zin"));
    layout->addWidget(m_pTabs);

    auto* note = new QLabel(Text(kNotAdviceNote));
    note->setWordWrap(true);
    layout->addWidget(note);

    auto* buttons = new QHBoxLayout;
    m_pTransfer = new QPushButton(QStringLiteral("Sonucu &2. Takvime Aktar"));
    m_pTransfer->setObjectName(QStringLiteral("transfer"));
    m_pTransfer->setAccessibleDescription(
        QStringLiteral("Başlangıç günü 1. takvime, sonuç 2. takvime yazılır ve pencere kapanır"));
    auto* close = new QPushButton(QStringLiteral("&Kapat"));
    close->setObjectName(QStringLiteral("close"));
    // Enter in a field must not close the box or move the calendars.
    for (QPushButton* b : {m_pTransfer, close}) b->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(m_pTransfer);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    AddControl(-1, body, QRect(0, 0, kWidthDu, kHeightDu), false, false);

    connect(m_pTransfer, &QPushButton::clicked, this, [this] { OnTransfer(); });
    connect(close, &QPushButton::clicked, this, [this] { OnCancel(); });
    connect(m_pTabs, &QTabWidget::currentChanged, this,
            [this] { m_pTransfer->setEnabled(ResultDay().has_value()); });
}

QWidget* CLegalDlg::BuildPeriodPage() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);

    m_pServed = MakeDateEdit(QStringLiteral("Tebliğ günü"));
    m_pServed->setObjectName(QStringLiteral("periodServed"));
    form->addRow(Buddy(QStringLiteral("&Tebliğ günü:"), m_pServed), m_pServed);

    auto* amountRow = new QHBoxLayout;
    m_pAmount = new QSpinBox;
    m_pAmount->setObjectName(QStringLiteral("periodAmount"));
    m_pAmount->setRange(0, kMaxPeriodAmount);
    m_pAmount->setValue(2);
    m_pAmount->setAccessibleName(QStringLiteral("Süre miktarı"));
    m_pUnit = new QComboBox;
    m_pUnit->setObjectName(QStringLiteral("periodUnit"));
    m_pUnit->addItems({QStringLiteral("Gün"), QStringLiteral("Hafta"), QStringLiteral("Ay"),
                       QStringLiteral("Yıl")});
    m_pUnit->setCurrentIndex(1);
    m_pUnit->setAccessibleName(QStringLiteral("Süre birimi"));
    m_pHalfMonth = new QCheckBox(QStringLiteral("ve yarım ay"));
    m_pHalfMonth->setObjectName(QStringLiteral("periodHalfMonth"));
    m_pHalfMonth->setAccessibleName(QStringLiteral("ve yarım ay (TBK)"));
    amountRow->addWidget(m_pAmount);
    amountRow->addWidget(m_pUnit);
    amountRow->addWidget(m_pHalfMonth);
    amountRow->addStretch();
    form->addRow(Buddy(QStringLiteral("&Süre:"), m_pAmount), amountRow);

    m_pLaw = new QComboBox;
    m_pLaw->setObjectName(QStringLiteral("periodLaw"));
    m_pLaw->addItems({QStringLiteral("HMK (hukuk)"), QStringLiteral("CMK (ceza)"),
                      QStringLiteral("İYUK (idari yargı)"), QStringLiteral("TBK (sözleşme)")});
    m_pLaw->setAccessibleName(QStringLiteral("Kanun"));
    form->addRow(Buddy(QStringLiteral("K&anun:"), m_pLaw), m_pLaw);

    m_pElectronic = new QCheckBox(QStringLiteral("&E-tebligat (tarih, adrese ulaştığı gün)"));
    m_pElectronic->setObjectName(QStringLiteral("periodElectronic"));
    form->addRow(m_pElectronic);
    m_pExempt = new QCheckBox(QStringLiteral("Adli tatilde de görülen iş (süre &uzamaz)"));
    m_pExempt->setObjectName(QStringLiteral("periodExempt"));
    form->addRow(m_pExempt);

    m_pSaturday = new QComboBox;
    m_pSaturday->setObjectName(QStringLiteral("periodSaturday"));
    m_pSaturday->addItems(
        {QStringLiteral("Kanuna göre"), QStringLiteral("İş günü"), QStringLiteral("Tatil")});
    m_pSaturday->setAccessibleName(QStringLiteral("Cumartesi"));
    form->addRow(Buddy(QStringLiteral("&Cumartesi:"), m_pSaturday), m_pSaturday);

    m_pPeriodResult = MakeResult(QStringLiteral("Yasal süre sonucu"));
    m_pPeriodResult->setObjectName(QStringLiteral("periodResult"));
    form->addRow(m_pPeriodResult);

    const auto changed = [this] { OnPeriodChanged(); };
    connect(m_pServed, &QDateEdit::dateChanged, this, changed);
    connect(m_pAmount, &QSpinBox::valueChanged, this, changed);
    connect(m_pUnit, &QComboBox::currentIndexChanged, this, changed);
    connect(m_pLaw, &QComboBox::currentIndexChanged, this, changed);
    connect(m_pSaturday, &QComboBox::currentIndexChanged, this, changed);
    for (QCheckBox* box : {m_pHalfMonth, m_pElectronic, m_pExempt})
        connect(box, &QCheckBox::toggled, this, changed);
    return page;
}

QWidget* CLegalDlg::BuildLeavePage() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);

    m_pFirst = MakeDateEdit(QStringLiteral("İlk izin günü"));
    m_pFirst->setObjectName(QStringLiteral("leaveFirst"));
    form->addRow(Buddy(QStringLiteral("İlk izin &günü:"), m_pFirst), m_pFirst);

    m_pDays = new QDoubleSpinBox;
    m_pDays->setObjectName(QStringLiteral("leaveDays"));
    m_pDays->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    m_pDays->setDecimals(1);
    m_pDays->setSingleStep(0.5);
    m_pDays->setRange(1, 1000);
    m_pDays->setValue(14);
    m_pDays->setAccessibleName(QStringLiteral("İzin günü sayısı"));
    form->addRow(Buddy(QStringLiteral("&İzin (gün):"), m_pDays), m_pDays);

    auto* rangeRow = new QHBoxLayout;
    m_pRange = new QCheckBox(QStringLiteral("&Aralıktan hesapla, son izin günü:"));
    m_pRange->setObjectName(QStringLiteral("leaveRange"));
    m_pLast = MakeDateEdit(QStringLiteral("Son izin günü"));
    m_pLast->setObjectName(QStringLiteral("leaveLast"));
    m_pLast->setEnabled(false);
    rangeRow->addWidget(m_pRange);
    rangeRow->addWidget(m_pLast);
    rangeRow->addStretch();
    form->addRow(rangeRow);

    auto* whoRow = new QHBoxLayout;
    m_pWorker = new QRadioButton(QStringLiteral("İş&çi (İş Kanunu)"));
    m_pWorker->setObjectName(QStringLiteral("leaveWorker"));
    m_pCivil = new QRadioButton(QStringLiteral("&Devlet memuru (657)"));
    m_pCivil->setObjectName(QStringLiteral("leaveCivil"));
    m_pWorker->setChecked(true);
    auto* who = new QButtonGroup(page);
    who->addButton(m_pWorker);
    who->addButton(m_pCivil);
    whoRow->addWidget(m_pWorker);
    whoRow->addWidget(m_pCivil);
    whoRow->addStretch();
    form->addRow(QStringLiteral("Çalışan:"), whoRow);

    m_pWeek = new QComboBox;
    m_pWeek->setObjectName(QStringLiteral("leaveWeek"));
    m_pWeek->addItems({QStringLiteral("Pazartesi - Cumartesi"), QStringLiteral("Pazartesi - Cuma"),
                       QStringLiteral("Başka")});
    m_pWeek->setAccessibleName(QStringLiteral("Çalışma haftası"));
    form->addRow(Buddy(QStringLiteral("Çalışma &haftası:"), m_pWeek), m_pWeek);
    auto* days = new QHBoxLayout;
    for (const unsigned wd : kWeekOrder) {
        auto* box = new QCheckBox(Text(kWeekdayShort[wd]));
        box->setObjectName(QStringLiteral("leaveWorkday%1").arg(wd));
        box->setAccessibleName(Text(kWeekdayNames[wd]) + QStringLiteral(" iş günü"));
        m_apWorkday[wd] = box;
        days->addWidget(box);
        connect(box, &QCheckBox::toggled, this, [this] { OnWeekdayBox(); });
    }
    days->addStretch();
    form->addRow(QStringLiteral("İş günleri:"), days);

    m_pHalfDay = new QComboBox;
    m_pHalfDay->setObjectName(QStringLiteral("leaveHalfDay"));
    m_pHalfDay->addItems({QStringLiteral("yarım gün (0,5)"), QStringLiteral("tam gün (1)"),
                          QStringLiteral("sayılmaz (0)")});
    m_pHalfDay->setAccessibleName(QStringLiteral("Arife ve 28 Ekim izinden sayılır"));
    form->addRow(Buddy(QStringLiteral("Arife, 28 &Ekim:"), m_pHalfDay), m_pHalfDay);

    m_pWeekendFree =
        new QCheckBox(QStringLiteral("Hafta sonuna düşen resmî tatiller de &sayılmasın"));
    m_pWeekendFree->setObjectName(QStringLiteral("leaveWeekendFree"));
    m_pWeekendFree->setEnabled(false);
    form->addRow(m_pWeekendFree);
    m_pMine = new QCheckBox(QStringLiteral("Kendi tatil &listemdeki günler sayılmasın"));
    m_pMine->setObjectName(QStringLiteral("leaveMine"));
    form->addRow(m_pMine);

    m_pLeaveResult = MakeResult(QStringLiteral("Yıllık izin sonucu"));
    m_pLeaveResult->setObjectName(QStringLiteral("leaveResult"));
    form->addRow(m_pLeaveResult);

    const auto changed = [this] { OnLeaveChanged(); };
    connect(m_pFirst, &QDateEdit::dateChanged, this, changed);
    connect(m_pLast, &QDateEdit::dateChanged, this, changed);
    connect(m_pDays, &QDoubleSpinBox::valueChanged, this, changed);
    connect(m_pHalfDay, &QComboBox::currentIndexChanged, this, changed);
    connect(m_pWeek, &QComboBox::currentIndexChanged, this, [this] { OnWeekPreset(); });
    for (QAbstractButton* b :
         std::initializer_list<QAbstractButton*>{m_pRange, m_pWeekendFree, m_pMine})
        connect(b, &QAbstractButton::toggled, this, changed);
    // A civil servant works Monday to Friday (Devlet Memurları Kanunu md. 99);
    // a worker's week is Monday to Saturday unless the workplace says
    // otherwise. The boxes stay free to change after.
    connect(m_pCivil, &QAbstractButton::toggled, this, [this](bool civil) {
        m_pWeek->setCurrentIndex(civil ? 1 : 0);
        OnLeaveChanged();
    });
    return page;
}

BOOL CLegalDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const QDate start = QDateOf(m_start);
    // A start outside the known years begins at the nearest one they know.
    for (QDateEdit* edit : {m_pServed, m_pFirst, m_pLast}) edit->setDate(start);
    OnWeekPreset();
    OnPeriodChanged();
    OnLeaveChanged();
    m_pServed->setFocus();
    return TRUE;
}

void CLegalDlg::OnWeekPreset() {
    const int preset = m_pWeek->currentIndex();
    if (preset == 2) return;  // "Başka": the boxes stay as the user set them
    for (unsigned wd = 0; wd < 7; ++wd) {
        const QSignalBlocker quiet(m_apWorkday[wd]);
        m_apWorkday[wd]->setChecked(wd != 0 && (preset == 0 || wd != 6));
    }
    OnLeaveChanged();
}

void CLegalDlg::OnWeekdayBox() {
    bool sat = m_apWorkday[6]->isChecked(), sun = m_apWorkday[0]->isChecked();
    bool weekdays = true;
    for (unsigned wd = 1; wd <= 5; ++wd) weekdays = weekdays && m_apWorkday[wd]->isChecked();
    const int preset = weekdays && !sun ? (sat ? 0 : 1) : 2;
    {
        const QSignalBlocker quiet(m_pWeek);
        m_pWeek->setCurrentIndex(preset);
    }
    OnLeaveChanged();
}

void CLegalDlg::OnPeriodChanged() {
    const auto law = static_cast<Law>(m_pLaw->currentIndex());
    const auto unit = static_cast<PeriodUnit>(m_pUnit->currentIndex());
    // TBK md. 92/4's half month belongs to contracts and months alone.
    const bool halfAllowed = law == Law::Tbk && unit == PeriodUnit::Month;
    m_pHalfMonth->setEnabled(halfAllowed);
    m_pExempt->setEnabled(law != Law::Tbk);

    PeriodRequest request;
    request.served = DayOfQDate(m_pServed->date());
    request.amount = m_pAmount->value();
    request.halfMonth = halfAllowed && m_pHalfMonth->isChecked();
    request.unit = unit;
    request.law = law;
    request.electronic = m_pElectronic->isChecked();
    request.recessExempt = law != Law::Tbk && m_pExempt->isChecked();
    request.saturday = static_cast<SaturdayRule>(m_pSaturday->currentIndex());
    request.userListInUse = m_bListInUse;

    m_periodResult.reset();
    QString text;
    if (request.amount == 0 && !request.halfMonth) {
        text = QStringLiteral("Süre en az 1 olmalı.");
    } else {
        const PeriodResult r = LegalPeriodEnd(request);
        if (r.status != PeriodStatus::Ok) {
            text = QString::fromStdString(PeriodRefusal(r.status, law));
        } else {
            m_periodResult = r.last;
            text += Line(kLastDayLabel, LongDate(r.last));
            if (r.alternative)
                text +=
                    Line(kAlternativeLabel, LongDate(*r.alternative) +
                                                QStringLiteral(" (yarım günü tatil sayan görüş)"));
            text += Line(kEndsLabel, Text(PeriodEndsText(law)));
            text += QStringLiteral("Adımlar (") + Text(LawName(law)) + QStringLiteral("):\n");
            for (const PeriodStep& step : r)
                text += DotDate(step.day) + QStringLiteral("  ") +
                        QString::fromStdString(StepText(step)) + QStringLiteral(" [") +
                        Text(ArticleText(step.article)) + QStringLiteral("]\n");
        }
    }
    m_pPeriodResult->setPlainText(text.trimmed());
    if (m_pTabs != nullptr) m_pTransfer->setEnabled(ResultDay().has_value());
}

void CLegalDlg::OnLeaveChanged() {
    if (m_pLeaveResult == nullptr) return;
    const bool civil = m_pCivil->isChecked();
    m_pWeekendFree->setEnabled(civil);
    const bool range = m_pRange->isChecked();
    m_pLast->setEnabled(range);
    m_pDays->setEnabled(!range);

    LeaveRules rules;
    WeekdaySet rest;
    for (unsigned wd = 0; wd < 7; ++wd)
        rest.Set(std::chrono::weekday{wd}, !m_apWorkday[wd]->isChecked());
    rules.restDays = rest;
    constexpr HalfDayCost kCosts[] = {HalfDayCost::Half, HalfDayCost::Whole, HalfDayCost::Free};
    rules.halfDay = kCosts[std::clamp(m_pHalfDay->currentIndex(), 0, 2)];
    rules.civilServant = civil;
    rules.weekendHolidaysFree = civil && m_pWeekendFree->isChecked();
    rules.companyDays = m_pMine->isChecked() ? &m_companyDays : nullptr;

    m_leaveResult.reset();
    QString text;
    const std::chrono::sys_days first = DayOfQDate(m_pFirst->date());
    if (rest.SkipsAll()) {
        text = QStringLiteral("Haftada en az bir iş günü olmalı.");
    } else if (range) {
        const std::chrono::sys_days last = DayOfQDate(m_pLast->date());
        if (last < first) {
            text = QStringLiteral("Son izin günü ilk izin gününden önce.");
        } else {
            const LeaveCharge c = LeaveRangeCharge(first, last, rules);
            std::chrono::sys_days back = last + std::chrono::days{1};
            while (LegalCalendar::KnowsYear(back) && !IsLeaveWorkingDay(back, rules))
                back += std::chrono::days{1};
            if (c.status != LeaveStatus::Ok || !LegalCalendar::KnowsYear(back)) {
                text = QString::fromStdString(LeaveRefusal());
            } else {
                m_leaveResult = back;
                text += Line(kChargedLabel, QString::fromStdString(HalvesText(c.chargedHalves)) +
                                                QStringLiteral(" gün"));
                text += Line(kReturnLabel, LongDate(back));
            }
        }
    } else {
        const auto halves = static_cast<long long>(std::lround(m_pDays->value() * 2));
        const LeaveResult r = LeaveEnd(first, halves, rules);
        if (r.status != LeaveStatus::Ok) {
            text = QString::fromStdString(LeaveRefusal());
        } else {
            m_leaveResult = r.returnDay;
            text += Line(kLastLeaveDayLabel, LongDate(r.last));
            text += Line(kReturnLabel, LongDate(r.returnDay));
            text += Line(kChargedLabel, QString::fromStdString(HalvesText(r.chargedHalves)) +
                                            QStringLiteral(" gün"));
            if (r.leftOverHalves > 0)
                text += Line(kLeftOverLabel,
                             QString::fromStdString(HalvesText(r.leftOverHalves)) +
                                 QStringLiteral(" gün (bir tam gün bu kadarla karşılanamıyor)"));
        }
    }
    m_pLeaveResult->setPlainText(text.trimmed());
    if (m_pTabs != nullptr) m_pTransfer->setEnabled(ResultDay().has_value());
}

std::optional<std::chrono::sys_days> CLegalDlg::ResultDay() const {
    return m_pTabs->currentIndex() == 0 ? m_periodResult : m_leaveResult;
}

QString CLegalDlg::PeriodText() const { return m_pPeriodResult->toPlainText(); }
QString CLegalDlg::LeaveText() const { return m_pLeaveResult->toPlainText(); }

void CLegalDlg::OnTransfer() {
    const std::optional<std::chrono::sys_days> result = ResultDay();
    if (!result) return;
    const QDate start = m_pTabs->currentIndex() == 0 ? m_pServed->date() : m_pFirst->date();
    if (m_transfer) m_transfer(DayOfQDate(start), *result);
    accept();
}

// The main window's command: the box starts from the first calendar's day,
// and its result goes into the calendars as a user would type it there.
void CDorvantaDlg::OnLegalPeriods() {
    UpdateData(TRUE);
    long long number = 0;
    const std::chrono::sys_days start =
        m_dtMonth1.GetDayNumber(number) ? DayFromNumber(number) : DayOfQDate(QDate::currentDate());
    CLegalDlg box(
        start, m_userHolidays,
        [this](std::chrono::sys_days first, std::chrono::sys_days result) {
            CalendarPair one = Pair(0);
            one.month = one.picker = AtMidnight(first);
            CalendarPair two = Pair(1);
            two.month = two.picker = AtMidnight(result);
            UpdateDayOfYear1();
            UpdateDayOfYear2();
            UpdateData(FALSE);
            Calculate();
        },
        this);
    box.DoModal();
}
