// Lists the days of the official holidays and their kinds, one initializer a
// line, for the core to build in (core/CMakeLists.txt runs this at build
// time). The rules in holidays.cpp name every day as they go, which costs a
// command-line call more than its calculation; the days alone, taken from
// those same rules here, make a holiday set at once. The tests hold the set
// against the rules.
#include <cstdio>

#include "core/holidays.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "// Made at build time by official_days_tool from core/holidays.cpp.\n");
    for (int y = dorvanta::kFirstHolidayYear; y <= dorvanta::kLastHolidayYear; ++y)
        for (const dorvanta::Holiday& h : dorvanta::OfficialHolidays(y))
            std::fprintf(out, "{sys_days{chr::days{%lld}}, HolidayKind::%s},\n",
                         static_cast<long long>(h.day.time_since_epoch().count()),
                         h.kind == dorvanta::HolidayKind::WholeDay ? "WholeDay" : "HalfDay");
    return std::fclose(out) == 0 ? 0 : 1;
}
