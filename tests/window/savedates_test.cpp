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
#include <string>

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

// 12-byte dates from the format's own examples, and the fixture's "now".
const QByteArray kSentinel = Hex("00000000 00000000A044EAC0");
const QByteArray kMay1st = Hex("00000000 00000000A02CE640");
const QByteArray kMay1st1430 = Hex("00000000 55555555B32CE640");
const QByteArray kFixedNow = Hex("00000000 c1166c016ea4e640");  // 15 Dec 2026 10:30:15

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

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

    // The four dates of the state all hold the given date.
    void expectAllDates(const COleDateTime& want, const char* name) const {
        EXPECT_EQ(dlg->m_dtPicker1, want) << name;
        EXPECT_EQ(dlg->m_dtPicker2, want) << name;
        EXPECT_EQ(dlg->m_dtMonth1, want) << name;
        EXPECT_EQ(dlg->m_dtMonth2, want) << name;
    }

    static QDate ShownDate(const CDorvantaDlg& d, int id) {
        auto* picker = qobject_cast<QDateEdit*>(d.GetDlgItem(id));
        return picker ? picker->date() : QDate();
    }

    QString fullPath;
};

TEST_F(StoreTest, SaveWritesTheDocumentedBytes) {
    struct Case {
        const char* name;
        COleDateTime first, second;
        QByteArray want;
    };
    const Case cases[] = {
        {"both at today's midnight", Date(2026, 12, 15), Date(2026, 12, 15), kSentinel + kSentinel},
        {"1 May 2024 at 00:00 and 14:30", Date(2024, 5, 1), COleDateTime(2024, 5, 1, 14, 30, 0),
         kMay1st + kMay1st1430},
        {"today with a time of day is no sentinel", FixedNow(), Date(2024, 5, 1),
         kFixedNow + kMay1st},
        {"yesterday's midnight is no sentinel", Date(2026, 12, 14), Date(2026, 12, 15),
         Field(0, 46370.0) + kSentinel},
    };
    for (const Case& c : cases) {
        setDates(c.first, c.second);
        save();
        EXPECT_EQ(readFile().toHex(' '), c.want.toHex(' ')) << c.name;
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(StoreTest, TodayButtonThenSaveWritesTheSentinel) {
    // The first calendar is selected at start-up; the second keeps the
    // start-up value, which carries the time of day.
    click(IDC_TODAY);
    save();
    EXPECT_EQ(readFile().toHex(' '), (kSentinel + kFixedNow).toHex(' '));
}

TEST_F(StoreTest, SavingTwiceReplacesTheFile) {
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

TEST_F(StoreTest, LoadTakesTheStoredDatesAndCalculates) {
    click(IDC_AUTOCALC);  // the load calculates whatever this says
    ASSERT_EQ(dlg->m_bAutoCalc, 0);
    writeFile(kMay1st + Field(0, 45444.0 + 14.5 / 24));  // 1 June 2024 14:30
    load();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(dlg->m_dtPicker1, Date(2024, 5, 1));
    EXPECT_EQ(dlg->m_dtMonth1, Date(2024, 5, 1));
    EXPECT_EQ(dlg->m_dtPicker2, COleDateTime(2024, 6, 1, 14, 30, 0));
    EXPECT_EQ(dlg->m_dtMonth2, COleDateTime(2024, 6, 1, 14, 30, 0));
    EXPECT_EQ(ShownDate(*dlg, IDC_PICKER1), QDate(2024, 5, 1));
    EXPECT_EQ(ShownDate(*dlg, IDC_PICKER2), QDate(2024, 6, 1));
    EXPECT_EQ(item<QLabel>(IDC_DAYOFYEAR1)->text(), "122");
    EXPECT_EQ(item<QLabel>(IDC_DAYOFYEAR2)->text(), "153");
    EXPECT_EQ(text(IDC_TOTALDAYS), "31");
}

TEST_F(StoreTest, LoadTurnsTheSentinelIntoNowAndKeepsOtherDatesAsStored) {
    COleDateTime invalidMay1st = Date(2024, 5, 1);
    invalidMay1st.SetStatus(COleDateTime::invalid);
    struct Case {
        const char* name;
        QByteArray file;
        COleDateTime first, second;
    };
    const Case cases[] = {
        {"sentinel twice", kSentinel + kSentinel, FixedNow(), FixedNow()},
        {"sentinel at 06:00", Field(0, -53797.25) + kMay1st, FixedNow(), Date(2024, 5, 1)},
        {"status invalid is taken over", kMay1st + Field(1, 45413.0), Date(2024, 5, 1),
         invalidMay1st},
        {"status invalid sentinel is no sentinel", Field(1, -53797.0) + kSentinel,
         [] {
             COleDateTime d = Date(1752, 9, 14);
             d.SetStatus(COleDateTime::invalid);
             return d;
         }(),
         FixedNow()},
        {"30 bytes: the first 24 count", kMay1st + kMay1st1430 + QByteArray(6, '\xff'),
         Date(2024, 5, 1), COleDateTime(2024, 5, 1, 14, 30, 0)},
    };
    // Dates that are not valid never compare equal, so status and serial are
    // compared one by one.
    auto expectSame = [](const COleDateTime& got, const COleDateTime& want,
                         const std::string& what) {
        EXPECT_EQ(got.GetStatus(), want.GetStatus()) << what;
        EXPECT_EQ(got.m_dt, want.m_dt) << what;
    };
    for (const Case& c : cases) {
        writeFile(c.file);
        load();
        expectSame(dlg->m_dtPicker1, c.first, std::string(c.name) + ": picker 1");
        expectSame(dlg->m_dtMonth1, c.first, std::string(c.name) + ": month 1");
        expectSame(dlg->m_dtPicker2, c.second, std::string(c.name) + ": picker 2");
        expectSame(dlg->m_dtMonth2, c.second, std::string(c.name) + ": month 2");
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(StoreTest, DamagedFileShowsTheErrorBoxAndAppliesNothing) {
    const QString endOfFile = "An attempt was made to access an unnamed file past its end.";
    const QString badFormat = "Unexpected file format.";
    struct Case {
        const char* name;
        QByteArray file;
        QString text;
    };
    const Case cases[] = {
        {"empty", {}, endOfFile},
        {"20 bytes", (kMay1st + kMay1st).left(20), endOfFile},
        {"23 bytes", (kMay1st + kMay1st).left(23), endOfFile},
        {"NaN", kMay1st + Field(0, kNaN), badFormat},
        {"infinite", Field(0, kInf) + kMay1st, badFormat},
        {"minus infinite", kMay1st + Field(0, -kInf), badFormat},
        {"after 9999", Field(0, 2958466.0) + kMay1st, badFormat},
        {"before 100", kMay1st + Field(0, -657435.0), badFormat},
        {"far out, status invalid", Field(1, 1e300) + kMay1st, badFormat},
        {"status 7", Field(7, 45413.0) + kMay1st, badFormat},
    };
    for (const Case& c : cases) {
        setDates(Date(2020, 1, 1), Date(2021, 1, 1));
        dlg->Calculate();
        ASSERT_EQ(text(IDC_TOTALDAYS), "366");
        boxes.clear();
        writeFile(c.file);

        load();

        ASSERT_EQ(boxes.size(), 1u) << c.name;
        EXPECT_EQ(boxes[0].text, c.text) << c.name;
        EXPECT_EQ(boxes[0].type & 0xF0, MB_ICONSTOP) << c.name;
        // The load set the current date before it read; nothing read counts,
        // no calculation ran and the window was not pushed.
        expectAllDates(FixedNow(), c.name);
        EXPECT_EQ(text(IDC_TOTALDAYS), "366") << c.name;
        EXPECT_EQ(ShownDate(*dlg, IDC_PICKER1), QDate(2020, 1, 1)) << c.name;
    }
}

TEST_F(StoreTest, UnreadableFileIsSilent) {
    struct Case {
        const char* name;
        bool directory;
    };
    for (const Case& c : {Case{"no file", false}, Case{"a directory by that name", true}}) {
        if (c.directory) {
            ASSERT_TRUE(QDir(workDir.path()).mkdir("tarih.dat"));
        }
        setDates(Date(2020, 1, 1), Date(2021, 1, 1));
        dlg->Calculate();
        load();
        EXPECT_TRUE(boxes.empty()) << c.name;
        expectAllDates(FixedNow(), c.name);
        EXPECT_EQ(text(IDC_TOTALDAYS), "366") << c.name;
        EXPECT_EQ(ShownDate(*dlg, IDC_PICKER2), QDate(2021, 1, 1)) << c.name;
    }
}

TEST_F(StoreTest, SaveIntoADirectoryShowsAccessDenied) {
    ASSERT_TRUE(QDir(workDir.path()).mkpath("tarih.dat/inside"));
    const COleDateTime todayBefore = dlg->m_dtToday;
    setDates(Date(2024, 5, 1), Date(2024, 6, 1));
    save();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Access to " + fullPath + " was denied.");
    EXPECT_EQ(boxes[0].type & 0xF0, MB_ICONSTOP);
    EXPECT_TRUE(QFileInfo(fullPath).isDir());
    EXPECT_TRUE(QFileInfo(fullPath + "/inside").isDir());
    EXPECT_EQ(dlg->m_dtToday, todayBefore);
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

TEST_F(StoreTest, FailedWriteShowsDiskFullAndKeepsThePreviousFile) {
    const QByteArray previous = kMay1st + kSentinel;
    writeFile(previous);
    setDates(Date(2020, 1, 1), Date(2021, 1, 1));
    {
        NoFileGrowth limit;
        ASSERT_TRUE(limit.ok());
        save();
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Disk full while accessing " + fullPath + ".");
    EXPECT_EQ(boxes[0].type & 0xF0, MB_ICONSTOP);
    EXPECT_EQ(readFile(), previous);
    // No half-written copy is left beside it.
    EXPECT_EQ(QDir(workDir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{"tarih.dat"});
}

TEST_F(StoreTest, SavedDatesComeBackAtTheNextStart) {
    EXPECT_TRUE(boxes.empty()) << "no file, no word at start-up";
    expectAllDates(FixedNow(), "start without a file");

    click(IDC_TODAY);  // first calendar at today's midnight: saved as the sentinel
    dlg->m_dtPicker2 = COleDateTime(2024, 5, 1, 14, 30, 0);
    save();
    dlg.reset();

    // A later day: the sentinel calendar comes back at that day.
    const COleDateTime later(2027, 1, 20, 8, 0, 0);
    COleDateTime::SetClock([later] { return later; });
    dlg = std::make_unique<CDorvantaDlg>();
    dlg->Create();

    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(dlg->m_dtPicker1, later);
    EXPECT_EQ(dlg->m_dtMonth1, later);
    EXPECT_EQ(dlg->m_dtPicker2, COleDateTime(2024, 5, 1, 14, 30, 0));
    EXPECT_EQ(dlg->m_dtMonth2, COleDateTime(2024, 5, 1, 14, 30, 0));
    EXPECT_EQ(ShownDate(*dlg, IDC_PICKER1), QDate(2027, 1, 20));
    EXPECT_EQ(ShownDate(*dlg, IDC_PICKER2), QDate(2024, 5, 1));
    // 1 May 2024 to 20 January 2027, calculated by the load at start-up.
    EXPECT_EQ(text(IDC_TOTALDAYS), "994");
}

TEST_F(StoreTest, ShortFileAtStartShowsTheBoxAndTheCurrentDate) {
    writeFile(kMay1st.left(8));
    dlg.reset();
    dlg = std::make_unique<CDorvantaDlg>();
    dlg->Create();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "An attempt was made to access an unnamed file past its end.");
    EXPECT_EQ(boxes[0].type & 0xF0, MB_ICONSTOP);
    expectAllDates(FixedNow(), "after the failed load");
    EXPECT_EQ(ShownDate(*dlg, IDC_PICKER1), QDate(2026, 12, 15));
    EXPECT_EQ(ShownDate(*dlg, IDC_PICKER2), QDate(2026, 12, 15));
}

}  // namespace
