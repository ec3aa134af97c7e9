// Arbitrary bytes as tarih.dat: through the byte format, through the real
// load of a window, then one weekday-filtered calculation. Every input must
// end either in the loaded dates or in one error box, and quickly.
#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTime>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "files/savedate.h"
#include "fuzz_check.h"
#include "window/dorvantadlg.h"
#include "window/resource.h"

namespace {

// "Now" for every input, so a run repeats exactly.
COleDateTime FixedNow() { return COleDateTime(2026, 12, 15, 10, 30, 15); }

// One application and one window for the whole run. Never destroyed: Qt's
// teardown at exit is not under test.
struct World {
    World() : app(argc, argv) {
        COleDateTime::SetClock([] { return FixedNow(); });
        SetMessageBoxHook([this](const QString&, UINT) {
            ++boxes;
            return IDOK;
        });
        InDir([this] {
            dlg = std::make_unique<CDorvantaDlg>();
            dlg->Create();
        });
        dlg->SetProgressRepaint(false);
        // The world outlives main, so its folder goes at exit.
        static const std::string folder = dir.path().toStdString();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        });
    }

    // Runs f in the run's own folder, which holds its tarih.dat; the fuzzer's
    // relative corpus paths still name the caller's folder afterwards.
    template <typename F>
    void InDir(F f) {
        const QString caller = QDir::currentPath();
        QDir::setCurrent(dir.path());
        f();
        QDir::setCurrent(caller);
    }

    int argc = 1;
    char name[16] = "fuzz_savedates";
    char* argv[2] = {name, nullptr};
    QApplication app;
    QTemporaryDir dir;
    std::unique_ptr<CDorvantaDlg> dlg;
    int boxes = 0;
};

World& TheWorld() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static World* world = new World;
    return *world;
}

template <typename W = QWidget>
W* Control(CDorvantaDlg& dlg, int id) {
    auto* w = qobject_cast<W*>(dlg.GetDlgItem(id));
    FUZZ_CHECK(w != nullptr);
    return w;
}

// Ticks the "Gün Atla" box of each weekday of mask, bit 0 Sunday .. bit 6
// Saturday, and clears the others, by clicking the boxes that differ.
void SetFilter(CDorvantaDlg& dlg, unsigned mask) {
    constexpr int kBoxes[] = {IDC_SKIP_SUNDAY,    IDC_SKIP_MONDAY,   IDC_SKIP_TUESDAY,
                              IDC_SKIP_WEDNESDAY, IDC_SKIP_THURSDAY, IDC_SKIP_FRIDAY,
                              IDC_SKIP_SATURDAY};
    for (int day = 0; day < 7; ++day) {
        auto* box = Control<QAbstractButton>(dlg, kBoxes[day]);
        if (box->isChecked() != (((mask >> day) & 1u) != 0)) box->click();
    }
}

// The day a date falls on and its time of day as the calendar controls
// show them, and the bytes a save writes for the two pickers.
struct Shown {
    QDate picker1, month1, picker2, month2;
    QTime time1, time2;
    QByteArray saved;
    bool operator==(const Shown&) const = default;
};

// Saves with the window's own command and reads the file back.
QByteArray SaveAndRead(World& w) {
    QByteArray bytes;
    w.InDir([&] {
        FUZZ_CHECK(w.dlg->OnCommand(ID_FILE_SAVEDATES));
        QFile file(QStringLiteral("tarih.dat"));
        FUZZ_CHECK(file.open(QIODevice::ReadOnly));
        bytes = file.readAll();
    });
    return bytes;
}

Shown ShownNow(World& w) {
    CDorvantaDlg& dlg = *w.dlg;
    auto* p1 = Control<DatePicker>(dlg, IDC_PICKER1);
    auto* p2 = Control<DatePicker>(dlg, IDC_PICKER2);
    return {p1->date(),      Control<QCalendarWidget>(dlg, IDC_MONTH1)->selectedDate(),
            p2->date(),      Control<QCalendarWidget>(dlg, IDC_MONTH2)->selectedDate(),
            p1->timeOfDay(), p2->timeOfDay(),
            SaveAndRead(w)};
}

// What the calendars show for the dates one and two: both controls of each
// on the date's day, and a save writing the dates as they are (today's
// midnight as the sentinel).
Shown Showing(const COleDateTime& one, const COleDateTime& two) {
    const auto day = [](const COleDateTime& dt) {
        return QDate(dt.GetYear(), dt.GetMonth(), dt.GetDay());
    };
    const auto time = [](const COleDateTime& dt) {
        return QTime(dt.GetHour(), dt.GetMinute(), dt.GetSecond());
    };
    const COleDateTime now = FixedNow();
    COleDateTime today;
    today.SetDate(now.GetYear(), now.GetMonth(), now.GetDay());
    const std::vector<std::uint8_t> bytes = dorvanta::SavedDatesBytes(one, two, today);
    return {day(one),
            day(one),
            day(two),
            day(two),
            time(one),
            time(two),
            QByteArray(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<qsizetype>(bytes.size()))};
}

bool IsSentinel(const COleDateTime& dt) {
    return dt.GetYear() == 1752 && dt.GetMonth() == 9 && dt.GetDay() == 14;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& w = TheWorld();
    const std::span<const std::uint8_t> bytes(data, size);

    // The byte format alone: a record it accepts stores back to the same bytes.
    CArchive load(bytes);
    CSaveDate get;
    get.Serialize(load);
    const bool good = load.GetError() == dorvanta::FileError::none;
    FUZZ_CHECK(good == (size >= CSaveDate::kFileSize) ||
               load.GetError() == dorvanta::FileError::badFormat);
    if (good) {
        std::vector<std::uint8_t> again;
        CArchive sakla(again);
        get.Serialize(sakla);
        FUZZ_CHECK(std::equal(again.begin(), again.end(), bytes.begin(),
                              bytes.begin() + CSaveDate::kFileSize));
    }

    // The window takes only dates it can show: a record whose dates are not
    // both valid is refused like a damaged one.
    const bool applicable = good && get.m_dtDate1.GetStatus() == COleDateTime::valid &&
                            get.m_dtDate2.GetStatus() == COleDateTime::valid;
    CSaveDate read;
    FUZZ_CHECK((dorvanta::ReadSavedDates(bytes, read) == dorvanta::FileError::none) == applicable);

    // The real load from the file.
    CDorvantaDlg& dlg = *w.dlg;
    // A load that applies nothing keeps the dates the window shows.
    const Shown before = ShownNow(w);
    w.boxes = 0;
    bool loaded = false;
    w.InDir([&] {
        QFile file(QStringLiteral("tarih.dat"));
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) ==
                   static_cast<qint64>(size));
        file.close();
        loaded = dlg.LoadDates();
    });
    FUZZ_CHECK(loaded == applicable);
    FUZZ_CHECK(w.boxes == (applicable ? 0 : 1));
    w.boxes = 0;
    const Shown after = ShownNow(w);
    if (applicable) {
        const COleDateTime want1 = IsSentinel(get.m_dtDate1) ? FixedNow() : get.m_dtDate1;
        const COleDateTime want2 = IsSentinel(get.m_dtDate2) ? FixedNow() : get.m_dtDate2;
        FUZZ_CHECK(after == Showing(want1, want2));
    } else {
        FUZZ_CHECK(after == before);
    }
    FUZZ_CHECK(w.boxes == 0);

    // Then a count with a weekday filter: the byte after the record picks
    // the skipped days, Saturday and Sunday when there is none.
    SetFilter(dlg, size > CSaveDate::kFileSize ? data[CSaveDate::kFileSize] : 0x41u);
    Control<QAbstractButton>(dlg, IDC_CALCULATE)->click();
    bool whole = false;
    const int total = Control<QLineEdit>(dlg, IDC_TOTALDAYS)->text().toInt(&whole);
    FUZZ_CHECK(whole && total >= 0 && total <= 3615899);
    return 0;
}
