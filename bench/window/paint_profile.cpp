// The window's actions on varied inputs, one action a run, for callgrind:
// before each input the two calendars load two dates drawn from a seeded
// random sequence (as bench/keytopixels does, through tarih.dat and Ctrl+L),
// then the input is sent and the window paints what changed. Only the input
// to its final paint is collected, so that
//   valgrind --tool=callgrind --collect-atstart=no
//       build/bench/window/paint_profile load 20
// counts the instructions of 20 inputs from the event to the pixels (the
// command on one line).
// Actions: weekday, holiday, load, next, swap, today, digit. A third
// argument "paints" lists the paint events each widget got per input, and
// the region they covered.
#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QPaintEvent>
#include <QTest>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT \
    do {                         \
    } while (0)
#endif

#include "dialog/windowstyle.h"
#include "files/savedate.h"
#include "shown_window.h"
#include "window/dorvantadlg.h"
#include "window/resource.h"

namespace {

COleDateTime Day(int y, int m, int d) {
    COleDateTime dt;
    dt.SetDate(y, m, d);
    return dt;
}

// The main window, given its dates through tarih.dat and Ctrl+L.
class Window : public ShownWindow {
   public:
    // The two dates into tarih.dat and loaded, painted.
    void Load(const COleDateTime& first, const COleDateTime& second) {
        const std::vector<std::uint8_t> bytes =
            dorvanta::SavedDatesBytes(first, second, Day(2026, 12, 15));
        QFile f(QDir(Dir()).filePath(QStringLiteral("tarih.dat")));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        f.close();
        Key(Qt::Key_L, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
};

struct Input {
    COleDateTime first, second;
    int pick;
};

struct Action {
    const char* name;
    int firstYear, lastYear;
    std::function<void(Window&)> setup;                // once
    std::function<void(Window&, const Input&)> vary;   // before each input
    std::function<void(Window&, const Input&)> input;  // collected
};

// Turkish month names' lengths, for the cursor on the year's last digit.
constexpr int kMonthNameLength[12] = {4, 5, 4, 5, 5, 7, 6, 7, 5, 4, 5, 6};

std::vector<Action> Actions() {
    const auto load = [](Window& w, const Input& in) { w.Load(in.first, in.second); };
    const auto click = [](int id) {
        return [id](Window& w, const Input&) {
            QTest::mouseClick(w.dlg.GetDlgItem(id), Qt::LeftButton);
        };
    };
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        return [k, mods](Window& w, const Input&) { w.Key(k, mods); };
    };
    return {
        {"weekday", 1753, 9998, nullptr, load, click(IDC_SKIP_MONDAY)},
        {"holiday", 1936, 2032, nullptr, load, click(IDC_SKIP_HOLIDAYS)},
        {"load", 1753, 9998, nullptr,
         [](Window& w, const Input& in) {
             w.Load(in.second, in.first);  // other dates, then these from the file
             const std::vector<std::uint8_t> bytes =
                 dorvanta::SavedDatesBytes(in.first, in.second, Day(2026, 12, 15));
             QFile f(QStringLiteral("tarih.dat"));
             f.open(QIODevice::WriteOnly | QIODevice::Truncate);
             f.write(reinterpret_cast<const char*>(bytes.data()),
                     static_cast<qint64>(bytes.size()));
         },
         key(Qt::Key_L, Qt::ControlModifier)},
        {"next", 1753, 2300,
         [](Window& w) {
             w.Load(Day(2000, 1, 3), Day(2000, 1, 3));
             w.Key(Qt::Key_3, Qt::ControlModifier);  // both calendars
             w.Key(Qt::Key_G, Qt::ControlModifier);  // by days
         },
         [](Window& w, const Input& in) {
             w.Load(in.first, in.second);
             w.Key(Qt::Key_F9);
             w.Key(Qt::Key_Home);
             w.Key(Qt::Key_End, Qt::ShiftModifier);
             QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2000000"));
             QCoreApplication::processEvents();
         },
         key(Qt::Key_F7)},
        {"swap", 1753, 9998, nullptr, load, key(Qt::Key_F3)},
        {"today", 1753, 9998, nullptr,
         [](Window& w, const Input& in) {
             w.Load(in.first, in.second);
             w.Key(Qt::Key_F9);
             w.Key(Qt::Key_1, Qt::ControlModifier);
             QCoreApplication::processEvents();
         },
         key(Qt::Key_F8)},
        {"digit", 1760, 9989, nullptr,
         [](Window& w, const Input& in) {
             w.Load(in.first, in.second);
             QWidget* picker = w.dlg.GetDlgItem(IDC_PICKER1);
             QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(8, picker->height() / 2));
             w.Key(Qt::Key_Home);
             const int day = in.first.GetDay(), month = in.first.GetMonth();
             const int at = (day < 10 ? 1 : 2) + 1 + kMonthNameLength[month - 1] + 1 + 3;
             for (int i = 0; i < at; ++i) w.Key(Qt::Key_Right);
             w.Key(Qt::Key_Right, Qt::ShiftModifier);
             QCoreApplication::processEvents();
         },
         [](Window& w, const Input& in) {
             const int digit = (in.first.GetYear() % 10 + 1 + in.pick % 9) % 10;
             w.Key(Qt::Key(Qt::Key_0 + digit));
         }},
    };
}

// Paint events counted per widget while `counting`.
class PaintCounter : public QObject {
   public:
    bool counting = false;
    struct Count {
        int events = 0;
        long long pixels = 0;
    };
    std::map<QString, Count> counts;

   protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (counting && event->type() == QEvent::Paint && watched->isWidgetType()) {
            const QString name = QString::fromLatin1(watched->metaObject()->className()) +
                                 QLatin1Char(' ') + watched->objectName() + QLatin1Char(' ') +
                                 static_cast<QWidget*>(watched)->accessibleName();
            Count& c = counts[name];
            ++c.events;
            for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
                c.pixels += static_cast<long long>(r.width()) * r.height();
        }
        return false;
    }
};

// The month and year each month view shows.
std::vector<int> Shown(const Window& w) {
    std::vector<int> shown;
    for (const QCalendarWidget* c : w.dlg.findChildren<QCalendarWidget*>())
        if (c->isVisible()) shown.insert(shown.end(), {c->yearShown(), c->monthShown()});
    return shown;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UseWindowStyle();  // as the program does
    const std::string name = argc > 1 ? argv[1] : "load";
    const int runs = argc > 2 ? std::atoi(argv[2]) : 20;
    const int warm = 3;  // inputs before the counted ones: first-use costs left out
    const std::vector<Action> actions = Actions();
    const Action* action = nullptr;
    for (const Action& a : actions)
        if (name == a.name) action = &a;
    if (!action) {
        std::fprintf(stderr, "usage: %s weekday|holiday|load|next|swap|today|digit [inputs]\n",
                     argv[0]);
        return 2;
    }
    Window w;
    if (!w.exposed) {
        std::fprintf(stderr, "the window was never shown\n");
        return 1;
    }
    if (action->setup) action->setup(w);
    int turned = 0;
    PaintCounter paints;
    if (argc > 3 && std::strcmp(argv[3], "paints") == 0) app.installEventFilter(&paints);
    std::mt19937 random(71);
    const auto uniform = [&random](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    for (int i = 0; i < warm + runs; ++i) {
        Input in;
        const int y1 = uniform(action->firstYear, action->lastYear), m1 = uniform(1, 12),
                  d1 = uniform(1, 28);
        const int y2 = uniform(action->firstYear, action->lastYear), m2 = uniform(1, 12),
                  d2 = uniform(1, 28);
        in = {Day(y1, m1, d1), Day(y2, m2, d2), uniform(0, 1 << 20)};
        action->vary(w, in);
        const bool counted = i >= warm;
        const std::vector<int> before = Shown(w);
        if (counted) CALLGRIND_TOGGLE_COLLECT;
        paints.counting = counted;
        action->input(w, in);
        QCoreApplication::processEvents();
        paints.counting = false;
        if (counted) CALLGRIND_TOGGLE_COLLECT;
        if (counted && Shown(w) != before) ++turned;
    }
    std::printf("%s: %d inputs collected, the month views turned in %d\n", action->name, runs,
                turned);
    for (const auto& [name, c] : paints.counts)
        std::printf("  %5.2f paints, %8.0f pixels  %s\n", double(c.events) / runs,
                    double(c.pixels) / runs, qPrintable(name));
    if (w.boxes != 0) {
        std::fprintf(stderr, "a message box interrupted the action\n");
        return 1;
    }
    return 0;
}
