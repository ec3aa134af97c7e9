// The save and load commands and the load at start-up, in the real window on
// a real tarih.dat in a temporary current directory.
#include <sys/resource.h>

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <bit>
#include <csignal>
#include <cstdint>
#include <limits>
#include <span>
#include <string>

#include "files/savedate.h"
#include "support/dlg_fixture.h"

namespace {

// One date as the file holds it, written out by hand: status, serial bits.
QByteArray Field(std::int32_t status, double serial) {
    QByteArray out;
    const auto s = static_cast<std::uint32_t>(status);
    for (int i = 0; i < 4; ++i) out.append(static_cast<char>(s >> (8 * i)));
    const auto bits = std::bit_cast<std::uint64_t>(serial);
    for (int i = 0; i < 8; ++i) out.append(static_cast<char>(bits >> (8 * i)));
    return out;
}

QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

// 12-byte dates as the file holds them: today's midnight saved as the
// sentinel 14 September 1752, 1 May 2024 at midnight and at 14:30, and the
// fixture's "now".
const QByteArray kSentinel = Hex("00000000 00000000A044EAC0");
const QByteArray kMay1st = Hex("00000000 00000000A02CE640");
const QByteArray kMay1st1430 = Hex("00000000 55555555B32CE640");
const QByteArray kFixedNow = Hex("00000000 c1166c016ea4e640");  // 15 Dec 2026 10:30:15

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

const QString kEndOfFile =
    QStringLiteral("An attempt was made to access an unnamed file past its end.");
const QString kBadFormat = QStringLiteral("Unexpected file format.");

// The fixture runs every test in an empty temporary current directory, so
// the window starts without a saved-dates file.
class StoreTest : public DlgTest {
   protected:
    void SetUp() override {
        DlgTest::SetUp();
        fullPath = QDir(workDir.path()).absoluteFilePath("tarih.dat");
    }

    void save() { ASSERT_TRUE(dlg->OnCommand(ID_FILE_SAVEDATES)); }
    void load() { ASSERT_TRUE(dlg->OnCommand(ID_FILE_LOADDATES)); }

    QByteArray readFile() const {
        QFile f(fullPath);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    void writeFile(const QByteArray& bytes) const {
        QFile f(fullPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    // Two dates picked in the pickers, 366 days apart, and counted.
    void pickAndCount() {
        item<QDateEdit>(IDC_PICKER1)->setDate(QDate(2020, 1, 1));
        item<QDateEdit>(IDC_PICKER2)->setDate(QDate(2021, 1, 1));
        ASSERT_EQ(text(IDC_TOTALDAYS), "366");
    }

    QString fullPath;
};

struct SaveCase {
    const char* name;
    COleDateTime first, second;
    QByteArray want;
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class SavedBytes : public StoreTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SavedBytes, hold_status_and_serial_of_each_date) {
    const SaveCase& c = GetParam();
    setDates(c.first, c.second);
    save();
    EXPECT_EQ(readFile().toHex(' '), c.want.toHex(' '));
}

INSTANTIATE_TEST_SUITE_P(
    Dates, SavedBytes,
    ::testing::Values(SaveCase{"both_at_todays_midnight", Date(2026, 12, 15), Date(2026, 12, 15),
                               kSentinel + kSentinel},
                      SaveCase{"may_1_at_0000_and_1430", Date(2024, 5, 1),
                               COleDateTime(2024, 5, 1, 14, 30, 0), kMay1st + kMay1st1430},
                      SaveCase{"today_with_a_time_of_day_is_no_sentinel",
                               COleDateTime(2026, 12, 15, 10, 30, 15), Date(2024, 5, 1),
                               kFixedNow + kMay1st},
                      SaveCase{"yesterdays_midnight_is_no_sentinel", Date(2026, 12, 14),
                               Date(2026, 12, 15), Field(0, 46370.0) + kSentinel}),
    RowName());

TEST_F(StoreTest, today_button_then_save_writes_the_sentinel) {
    // The first calendar is selected at start-up; the second keeps the
    // start-up value, which carries the time of day.
    click(IDC_TODAY);
    save();
    EXPECT_EQ(readFile().toHex(' '), (kSentinel + kFixedNow).toHex(' '));
}

TEST_F(StoreTest, saving_twice_replaces_the_file) {
    writeFile(QByteArray(30, '\x7f'));
    setDates(Date(2024, 5, 1), COleDateTime(2024, 5, 1, 14, 30, 0));
    save();
    const QByteArray first = readFile();
    save();
    EXPECT_EQ(first.size(), 24);
    EXPECT_EQ(readFile(), first);
    EXPECT_EQ(QDir(workDir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{"tarih.dat"});
}

TEST_F(StoreTest, load_takes_the_stored_dates_and_calculates) {
    click(IDC_AUTOCALC);  // the load calculates whatever this says
    ASSERT_FALSE(checked(IDC_AUTOCALC));
    writeFile(kMay1st + Field(0, 45444.0 + 14.5 / 24));  // 1 June 2024 14:30
    load();
    EXPECT_TRUE(calendarShows(0, Date(2024, 5, 1)));
    EXPECT_TRUE(calendarShows(1, COleDateTime(2024, 6, 1, 14, 30, 0)));
    EXPECT_EQ(label(IDC_DAYOFYEAR1), "122");
    EXPECT_EQ(label(IDC_DAYOFYEAR2), "153");
    EXPECT_EQ(text(IDC_TOTALDAYS), "31");
}

struct LoadCase {
    const char* name;
    QByteArray file;
    COleDateTime first, second;
    QByteArray savedAgain;  // what a save right after the load writes
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class LoadedDates : public StoreTest, public ::testing::WithParamInterface<LoadCase> {};

// The sentinel becomes now, time of day included; other dates come as stored.
TEST_P(LoadedDates, replace_the_dates_shown) {
    const LoadCase& c = GetParam();
    pickAndCount();
    writeFile(c.file);
    load();
    EXPECT_TRUE(calendarShows(0, c.first));
    EXPECT_TRUE(calendarShows(1, c.second));
    // The dates are taken whole, not only to the second the pickers show.
    save();
    EXPECT_EQ(readFile().toHex(' '), c.savedAgain.toHex(' '));
}

INSTANTIATE_TEST_SUITE_P(
    Files, LoadedDates,
    ::testing::Values(
        LoadCase{"sentinel_twice", kSentinel + kSentinel, COleDateTime(2026, 12, 15, 10, 30, 15),
                 COleDateTime(2026, 12, 15, 10, 30, 15), kFixedNow + kFixedNow},
        LoadCase{"sentinel_at_0600", Field(0, -53797.25) + kMay1st,
                 COleDateTime(2026, 12, 15, 10, 30, 15), Date(2024, 5, 1), kFixedNow + kMay1st},
        LoadCase{"first_24_of_30_bytes_count", kMay1st + kMay1st1430 + QByteArray(6, '\xff'),
                 Date(2024, 5, 1), COleDateTime(2024, 5, 1, 14, 30, 0), kMay1st + kMay1st1430}),
    RowName());

struct DamagedCase {
    const char* name;
    QByteArray file;
    QString text;
};

void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class DamagedFile : public StoreTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFile, shows_the_stop_box_and_applies_nothing) {
    const DamagedCase& c = GetParam();
    pickAndCount();
    writeFile(c.file);

    load();

    expectBox(c.text, MB_ICONSTOP);
    // Nothing read counts, no calculation ran and the window was not pushed.
    EXPECT_EQ(item<QDateEdit>(IDC_PICKER1)->date(), QDate(2020, 1, 1));
    EXPECT_EQ(item<QCalendarWidget>(IDC_MONTH1)->selectedDate(), QDate(2020, 1, 1));
    EXPECT_EQ(item<QDateEdit>(IDC_PICKER2)->date(), QDate(2021, 1, 1));
    EXPECT_EQ(item<QCalendarWidget>(IDC_MONTH2)->selectedDate(), QDate(2021, 1, 1));
    EXPECT_EQ(text(IDC_TOTALDAYS), "366");
    // A save right after it writes the dates on screen, not the "now" the
    // load began with.
    save();
    CSaveDate saved;
    const QByteArray bytes = readFile();
    ASSERT_EQ(
        dorvanta::ReadSavedDates(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                           static_cast<std::size_t>(bytes.size())),
                                 saved),
        dorvanta::FileError::none);
    EXPECT_EQ(
        QDate(saved.m_dtDate1.GetYear(), saved.m_dtDate1.GetMonth(), saved.m_dtDate1.GetDay()),
        QDate(2020, 1, 1));
    EXPECT_EQ(
        QDate(saved.m_dtDate2.GetYear(), saved.m_dtDate2.GetMonth(), saved.m_dtDate2.GetDay()),
        QDate(2021, 1, 1));
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFile,
    ::testing::Values(DamagedCase{"empty", {}, kEndOfFile},
                      DamagedCase{"20_bytes", (kMay1st + kMay1st).left(20), kEndOfFile},
                      DamagedCase{"23_bytes", (kMay1st + kMay1st).left(23), kEndOfFile},
                      DamagedCase{"nan", kMay1st + Field(0, kNaN), kBadFormat},
                      DamagedCase{"infinite", Field(0, kInf) + kMay1st, kBadFormat},
                      DamagedCase{"minus_infinite", kMay1st + Field(0, -kInf), kBadFormat},
                      DamagedCase{"after_9999", Field(0, 2958466.0) + kMay1st, kBadFormat},
                      DamagedCase{"before_100", kMay1st + Field(0, -657435.0), kBadFormat},
                      DamagedCase{"far_out_status_invalid", Field(1, 1e300) + kMay1st, kBadFormat},
                      DamagedCase{"status_7", Field(7, 45413.0) + kMay1st, kBadFormat},
                      // A date marked invalid or null is not shown either, even with a
                      // serial that would be a good date or the sentinel.
                      DamagedCase{"status_invalid", kMay1st + Field(1, 45413.0), kBadFormat},
                      DamagedCase{"status_invalid_sentinel", Field(1, -53797.0) + kSentinel,
                                  kBadFormat},
                      DamagedCase{"status_null", Field(2, 45413.0) + kMay1st, kBadFormat}),
    RowName());

struct UnreadableCase {
    const char* name;
    bool directory;
};

void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

class UnreadableFile : public StoreTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableFile, is_silent_and_applies_nothing) {
    if (GetParam().directory) {
        ASSERT_TRUE(QDir(workDir.path()).mkdir("tarih.dat"));
    }
    pickAndCount();
    load();
    EXPECT_TRUE(takeBoxes().empty());
    EXPECT_EQ(text(IDC_TOTALDAYS), "366");
    EXPECT_EQ(item<QDateEdit>(IDC_PICKER2)->date(), QDate(2021, 1, 1));
    // "Hesapla" right after counts the dates on screen, not the "now" the
    // load began with.
    click(IDC_AUTOCALC);
    click(IDC_CALCULATE);
    EXPECT_EQ(text(IDC_TOTALDAYS), "366");
    EXPECT_EQ(item<QLabel>(IDC_DAYOFYEAR1)->text(), "1");
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableFile,
                         ::testing::Values(UnreadableCase{"no_file", false},
                                           UnreadableCase{"a_directory_by_that_name", true}),
                         RowName());

TEST_F(StoreTest, save_into_a_directory_shows_access_denied) {
    ASSERT_TRUE(QDir(workDir.path()).mkpath("tarih.dat/inside"));
    setDates(Date(2024, 5, 1), Date(2024, 6, 1));
    save();
    expectBox("Access to " + fullPath + " was denied.", MB_ICONSTOP);
    EXPECT_TRUE(QFileInfo(fullPath).isDir());
    EXPECT_TRUE(QFileInfo(fullPath + "/inside").isDir());
    // The refused save changes nothing on screen.
    EXPECT_TRUE(calendarShows(0, Date(2024, 5, 1)));
    EXPECT_TRUE(calendarShows(1, Date(2024, 6, 1)));
}

// While it lives, no file this process writes may grow: a write fails with
// EFBIG as on a full disk, also for root, whom no permission stops.
class NoFileGrowth {
   public:
    NoFileGrowth() {
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit none = m_old;
        none.rlim_cur = 0;
        m_ok = setrlimit(RLIMIT_FSIZE, &none) == 0;
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~NoFileGrowth() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    bool ok() const { return m_ok; }

   private:
    rlimit m_old{};
    bool m_ok = false;
    void (*m_oldHandler)(int) = nullptr;
};

TEST_F(StoreTest, failed_write_shows_disk_full_and_keeps_the_previous_file) {
    const QByteArray previous = kMay1st + kSentinel;
    writeFile(previous);
    setDates(Date(2020, 1, 1), Date(2021, 1, 1));
    {
        NoFileGrowth limit;
        ASSERT_TRUE(limit.ok());
        save();
    }
    expectBox("Disk full while accessing " + fullPath + ".", MB_ICONSTOP);
    EXPECT_EQ(readFile(), previous);
    // No half-written copy is left beside it.
    EXPECT_EQ(QDir(workDir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{"tarih.dat"});
}

TEST_F(StoreTest, saved_dates_come_back_at_the_next_start) {
    // No file, no word at start-up (the fixture fails on any box), and now.
    EXPECT_TRUE(calendarShows(0, FixedNow()));
    EXPECT_TRUE(calendarShows(1, FixedNow()));

    click(IDC_TODAY);  // first calendar at today's midnight: saved as the sentinel
    auto* second = item<DatePicker>(IDC_PICKER2);
    second->setTimeOfDay(QTime(14, 30));
    second->setDate(QDate(2024, 5, 1));
    save();

    // A later day: the sentinel calendar comes back at that day.
    const COleDateTime later(2027, 1, 20, 8, 0, 0);
    COleDateTime::SetClock([later] { return later; });
    openWindow();

    EXPECT_TRUE(calendarShows(0, later));
    EXPECT_TRUE(calendarShows(1, COleDateTime(2024, 5, 1, 14, 30, 0)));
    // 1 May 2024 to 20 January 2027, calculated by the load at start-up.
    EXPECT_EQ(text(IDC_TOTALDAYS), "994");
}

TEST_F(StoreTest, short_file_at_start_shows_the_box_and_the_current_date) {
    writeFile(kMay1st.left(8));
    openWindow();
    expectBox(kEndOfFile, MB_ICONSTOP);
    EXPECT_TRUE(calendarShows(0, FixedNow()));
    EXPECT_TRUE(calendarShows(1, FixedNow()));
}

}  // namespace
