// Arbitrary bytes as tarih.dat: through the byte format, through the real
// load of a window, then one weekday-filtered calculation. Every input must
// end either in the loaded dates or in one error box, and quickly.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "core/savedate.h"
#include "window/dorvantadlg.h"

namespace {

#define FUZZ_CHECK(cond)                                                                  \
    do {                                                                                  \
        if (!(cond)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                 \
        }                                                                                 \
    } while (0)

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

// Skips the weekdays of mask, bit 0 Sunday .. bit 6 Saturday, as the
// filter boxes would.
void SetFilter(CDorvantaDlg& dlg, unsigned mask) {
    int* flags[8] = {nullptr,           &dlg.m_bSunday,   &dlg.m_bMonday, &dlg.m_bTuesday,
                     &dlg.m_bWednesday, &dlg.m_bThursday, &dlg.m_bFriday, &dlg.m_bSaturday};
    for (int day = 1; day <= 7; ++day) {
        const int skip = (mask >> (day - 1)) & 1u;
        *flags[day] = skip;
        dlg.m_aSkipDay.Set(std::chrono::weekday{static_cast<unsigned>(day - 1)}, skip != 0);
    }
}

// Status and serial bits alike; == never holds for a date that is not valid.
bool Same(const COleDateTime& a, const COleDateTime& b) {
    return a.GetStatus() == b.GetStatus() && std::memcmp(&a.m_dt, &b.m_dt, sizeof a.m_dt) == 0;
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
    const COleDateTime before1 = dlg.m_dtPicker1, before2 = dlg.m_dtPicker2;
    const COleDateTime beforeMonth1 = dlg.m_dtMonth1, beforeMonth2 = dlg.m_dtMonth2;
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
    if (applicable) {
        const COleDateTime want1 = IsSentinel(get.m_dtDate1) ? FixedNow() : get.m_dtDate1;
        const COleDateTime want2 = IsSentinel(get.m_dtDate2) ? FixedNow() : get.m_dtDate2;
        FUZZ_CHECK(Same(dlg.m_dtPicker1, want1) && Same(dlg.m_dtMonth1, want1));
        FUZZ_CHECK(Same(dlg.m_dtPicker2, want2) && Same(dlg.m_dtMonth2, want2));
    } else {
        FUZZ_CHECK(Same(dlg.m_dtPicker1, before1) && Same(dlg.m_dtMonth1, beforeMonth1));
        FUZZ_CHECK(Same(dlg.m_dtPicker2, before2) && Same(dlg.m_dtMonth2, beforeMonth2));
    }

    // Then a count with a weekday filter: the byte after the record picks
    // the skipped days, Saturday and Sunday when there is none.
    SetFilter(dlg, size > CSaveDate::kFileSize ? data[CSaveDate::kFileSize] : 0x41u);
    dlg.Calculate();
    FUZZ_CHECK(dlg.m_nDayCount >= 0 && dlg.m_nDayCount <= 3615899);
    return 0;
}
