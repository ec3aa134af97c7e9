#include "cli/holidaylist.h"

#include "files/holidaylist.h"

namespace dorvanta::cli {

namespace {

// A path is shown whole, but on one line.
std::string Shown(std::string_view path) {
    std::string out(path);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

}  // namespace

HolidayList ReadHolidayList() {
    const std::string path = files::HolidayListPath();
    const files::HolidayList list = files::ReadHolidayList(path);
    HolidayList out;
    if (list.state == files::HolidayList::State::unreadable) {
        out.warning =
            files::UnreadableHolidayListWarning(Shown(path), files::UnreadableReason(list));
        return out;
    }
    out.user = list.days;
    if (!list.errors.empty()) {
        // The window's warning, on one line.
        const files::HolidayLineError& first = list.errors.front();
        out.warning = Shown(path) + " dosyasının " + std::to_string(first.line) +
                      ". satırı okunamadı: " + first.fault;
        if (list.errors.size() > 1)
            out.warning += " (" + std::to_string(list.errors.size()) + " hatalı satır)";
        out.warning += "; dosyanın geçerli satırları kullanılıyor";
    }
    return out;
}

}  // namespace dorvanta::cli
