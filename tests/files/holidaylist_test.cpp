// The user's holiday list as the window and the command line both read it:
// its lines decoded one by one, the grammar of a line, the text the editor
// shows, where the list lies, and the reading and saving of the real file.
#include "files/holidaylist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "core/calendar.h"
#include "files/text.h"
#include "files_fixture.h"
#include "support/days.h"

namespace {

using namespace dorvanta;
using namespace dorvanta::files;
namespace chr = std::chrono;

using chr::sys_days;
using testdays::Day;
using testdays::ShowDay;

constexpr sys_days kFirstUserDay = Day(kFirstUserHolidayYear, 1, 1);
constexpr sys_days kLastUserDay = Day(kLastUserHolidayYear, 12, 31);

std::vector<std::string> NamesOf(const HolidayList& list) {
    std::vector<std::string> names;
    for (const Holiday& h : list.days.added) names.push_back(h.name);
    return names;
}

std::vector<int> LinesOf(const std::vector<HolidayLineError>& errors) {
    std::vector<int> lines;
    for (const HolidayLineError& e : errors) lines.push_back(e.line);
    return lines;
}

TEST(HolidayFile, good_lines) {
    struct Row {
        const char* name;
        std::string text;
        std::vector<Holiday> added;
        std::vector<sys_days> removed;
    };
    const auto add = [](sys_days day, std::string name) {
        return Holiday{day, HolidayKind::WholeDay, std::move(name)};
    };
    const sys_days d = Day(2024, 3, 5);
    const sys_days next = d + chr::days{1};
    const Row rows[] = {
        {"a date alone", "2024-03-05", {add(d, "")}, {}},
        {"a date and a name",
         "2024-03-05 Şirket kuruluş günü",
         {add(d, "Şirket kuruluş günü")},
         {}},
        {"blanks around the entry and the name",
         "  2024-03-05\t  Bahar şenliği  \t",
         {add(d, "Bahar şenliği")},
         {}},
        {"a comment after the name", "2024-03-05 Piknik # herkes gelsin", {add(d, "Piknik")}, {}},
        {"a comment right after the date", "2024-03-05# not", {add(d, "")}, {}},
        {"a removal", "-2024-05-01", {}, {Day(2024, 5, 1)}},
        {"a removal with a note", "-2024-05-01 nöbetçiyiz", {}, {Day(2024, 5, 1)}},
        {"comments and blank lines", "# başlık\n\n   \n\t# 2024-01-01\n", {}, {}},
        {"CRLF line ends",
         "2024-03-05 A\r\n-2024-05-01\r\n2024-03-06 B\r\n",
         {add(d, "A"), add(next, "B")},
         {Day(2024, 5, 1)}},
        {"a byte order mark",
         "\xEF\xBB\xBF"
         "2024-03-05 A",
         {add(d, "A")},
         {}},
        {"no newline at the end", "2024-03-05\n2024-03-06", {add(d, ""), add(next, "")}, {}},
        {"the first and last years",
         "0100-01-01\n9999-12-31",
         {add(Day(100, 1, 1), ""), add(Day(9999, 12, 31), "")},
         {}},
        {"29 February of leap years",
         "2024-02-29\n2000-02-29",
         {add(Day(2024, 2, 29), ""), add(Day(2000, 2, 29), "")},
         {}},
        {"a name in any script", "2024-03-05 Новруз 🌸", {add(d, "Новруз 🌸")}, {}},
        {"a tab inside the name", "2024-03-05 a\tb", {add(d, "a\tb")}, {}},
        {"a date as the command line takes it, day first",
         "05.03.2024 Şirket günü",
         {add(d, "Şirket günü")},
         {}},
        {"a removal day first", "-01.05.2024 nöbet", {}, {Day(2024, 5, 1)}},
        {"the last day of a year day first", "31.12.2026", {add(Day(2026, 12, 31), "")}, {}},
        // Every form the command line takes for a date, the list takes too.
        {"a one-digit day and month day first", "1.2.2026", {add(Day(2026, 2, 1), "")}, {}},
        {"a one-digit month", "2024-1-01", {add(Day(2024, 1, 1), "")}, {}},
        {"a year written with a leading zero", "02024-01-01", {add(Day(2024, 1, 1), "")}, {}},
        {"a no-break space in a name", "2024-03-05 a\u00A0b", {add(d, "a\u00A0b")}, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const HolidayList list = ParseHolidayList(r.text);
        EXPECT_TRUE(list.errors.empty()) << list.errors.front().fault;
        EXPECT_EQ(list.days.added, r.added);
        EXPECT_EQ(list.days.removed, r.removed);
    }
}

TEST(HolidayFile, bad_lines) {
    const std::string format = "tarih YYYY-AA-GG ya da GG.AA.YYYY biçiminde değil";
    const std::string year = "yıl 100 ile 9999 arasında değil";
    const std::string after = "tarihten sonra beklenmeyen karakter";
    const std::string notText = "satır ne UTF-8 ne de Windows-1254 (Türkçe) metni";
    const std::string control = "satırda denetim karakteri var";
    const std::string hidden = "satırda görünmeyen bir karakter var";
    const std::string glued = "adın içinde ikinci bir tarih var (iki satır birleşmiş olabilir)";
    struct Row {
        const char* name;
        std::string text;
        int line;
        std::string fault;
    };
    const Row rows[] = {
        {"the next line glued to a name", "2024-12-31 Yıl sonu2025-01-02 Yeni yıl", 1, glued},
        {"a second date after the first", "2024-12-31 2025-01-02", 1, glued},
        {"29 February of a common year", "2023-02-29", 1, "tarih geçersiz: 2023-02-29"},
        {"29 February of a century year", "1900-02-29", 1, "tarih geçersiz: 1900-02-29"},
        {"31 April", "2024-04-31 Ad", 1, "tarih geçersiz: 2024-04-31"},
        {"month 13", "2024-13-01", 1, "tarih geçersiz: 2024-13-01"},
        {"month 0", "2024-00-10", 1, "tarih geçersiz: 2024-00-10"},
        {"day 0 in a removal", "-2024-01-00", 1, "tarih geçersiz: 2024-01-00"},
        {"year below 100", "0099-12-31", 1, year},
        {"year 0", "-0000-01-01", 1, year},
        {"five-digit year", "10000-01-01", 1, year},
        {"two-digit year", "24-01-01", 1, format},
        {"slashes", "2024/01/01", 1, format},
        {"a name without a date", "Yılbaşı", 1, format},
        {"day 0 of a month", "2024-01-0", 1, "tarih geçersiz: 2024-01-0"},
        {"a date cut short", "2024-01-", 1, format},
        {"a double minus", "--2024-01-01", 1, format},
        {"a blank after the minus", "- 2024-01-01", 1, format},
        {"a plus sign", "+2024-01-01", 1, format},
        {"a day-first date with a two-digit year", "31.12.26", 1, format},
        {"a day-first date with slashes", "31/12/2026", 1, format},
        {"a day-first date cut after the month", "31.12", 1, format},
        {"a day-first date cut after its second dot", "31.12.", 1, format},
        {"a day-first date with a five-digit year", "31.12.20260", 1, year},
        {"31 February day first", "31.02.2026", 1, "tarih geçersiz: 31.02.2026"},
        {"a day-first date glued to a name", "2024-12-31 Yıl sonu31.12.2025", 1,
         "adın içinde ikinci bir tarih var (iki satır birleşmiş olabilir)"},
        {"a letter glued to the date", "2024-01-01x", 1, after},
        {"a time after the date", "2024-01-01T10:00", 1, after},
        {"a third digit in the day", "2024-01-011", 1, after},
        {"line number past comments and blanks", "# liste\n2024-01-02\n\n2024-02-30 Hatalı\n", 4,
         "tarih geçersiz: 2024-02-30"},
        {"line number in a CRLF file", "2024-01-02\r\n2024-13-01\r\n", 2,
         "tarih geçersiz: 2024-13-01"},
        {"a byte order mark not at the start",
         "2024-01-02\n\xEF\xBB\xBF"
         "2024-01-03",
         2, hidden + " (U+FEFF)"},
        {"an overlong UTF-8 form", "2024-03-05 \xC0\xAF", 1, notText},
        {"a UTF-8 surrogate", "2024-03-05 \xED\xA0\x80", 1, notText},
        {"a code point above U+10FFFF", "2024-03-05 \xF4\x90\x80\x80", 1, notText},
        {"a byte Windows-1254 leaves undefined", "2024-03-05 \xDEirket \x8D", 1, notText},
        {"a control character in the name", "2024-03-05 a\x01z", 1, control + " (U+0001)"},
        {"a lone carriage return inside the line", "2024-03-05 a\rb", 1, control + " (U+000D)"},
        {"a C1 control in a comment", "2024-03-05 a # x\xC2\x90", 1, control + " (U+0090)"},
        {"next line U+0085 in a name",
         "2024-03-05 a\xC2\x85"
         "b",
         1, control + " (U+0085)"},
        {"a line separator in a name", "2024-03-05 a\u2028b", 1, hidden + " (U+2028)"},
        {"a paragraph separator in a name", "2024-03-05 a\u2029b", 1, hidden + " (U+2029)"},
        {"a right-to-left override", "2024-03-05 \u202Eabc", 1, hidden + " (U+202E)"},
        {"a line of 4 KiB and one byte", "# " + std::string(4095, 'x'), 1,
         "satır çok uzun (en çok 4096 bayt)"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const HolidayList list = ParseHolidayList(r.text);
        ASSERT_EQ(list.errors.size(), 1u);
        EXPECT_EQ(list.errors[0].line, r.line);
        EXPECT_EQ(list.errors[0].fault, r.fault);
    }
}

TEST(HolidayFile, good_lines_of_a_damaged_file_still_apply) {
    const HolidayList list = ParseHolidayList(
        "2024-03-05 Bir\n"
        "2024-02-30 İki\n"
        "-2024-05-01\n"
        "bozuk satır\n"
        "2024-03-07 Üç\n");
    const std::vector<HolidayLineError> errors = {
        {2, "tarih geçersiz: 2024-02-30"},
        {4, "tarih YYYY-AA-GG ya da GG.AA.YYYY biçiminde değil"}};
    EXPECT_EQ(list.errors, errors);
    const UserHolidays& user = list.days;
    const std::vector<Holiday> added = {{Day(2024, 3, 5), HolidayKind::WholeDay, "Bir"},
                                        {Day(2024, 3, 7), HolidayKind::WholeDay, "Üç"}};
    EXPECT_EQ(user.added, added);
    EXPECT_EQ(user.removed, std::vector<sys_days>{Day(2024, 5, 1)});
}

// Files written line by line from random entries read back to the same
// entries, whatever the blanks, comments and line ends around them.
TEST(HolidayFile, random_files_read_back) {
    std::mt19937_64 rng(5);
    std::uniform_int_distribution<long long> day(0, (kLastUserDay - kFirstUserDay).count());
    std::uniform_int_distribution<int> choice(0, 5);
    const char* const names[] = {"", "Bayram", "Şirket günü", "İzin; ek gün", "x y  z"};
    const char* const blanks[] = {"", " ", "\t", "  \t "};
    for (int file = 0; file < 200; ++file) {
        std::string text = file % 3 == 0 ? "\xEF\xBB\xBF" : "";
        const char* eol = file % 2 == 0 ? "\n" : "\r\n";
        UserHolidays want;
        for (int line = 0; line < 25; ++line) {
            const int what = choice(rng);
            text += blanks[choice(rng) % 4];
            if (what == 0) {
                text += "# yorum";
            } else if (what == 1) {
                const sys_days d = kFirstUserDay + chr::days{day(rng)};
                want.removed.push_back(d);
                text += "-" + ShowDay(d);
            } else {
                const sys_days d = kFirstUserDay + chr::days{day(rng)};
                const char* name = names[choice(rng) % 5];
                want.added.push_back({d, HolidayKind::WholeDay, name});
                text += ShowDay(d);
                if (*name != '\0') text += std::string(" ") + blanks[choice(rng) % 4] + name;
            }
            text += blanks[choice(rng) % 4];
            if (choice(rng) == 0) text += " # not";
            text += eol;
        }
        const HolidayList got = ParseHolidayList(text);
        EXPECT_TRUE(got.errors.empty())
            << got.errors.front().line << ": " << got.errors.front().fault;
        EXPECT_EQ(got.days.added, want.added);
        EXPECT_EQ(got.days.removed, want.removed);
        // The editor's text is the file's, without its byte order mark and
        // with LF line ends: saved again, nothing but those changes.
        std::string shown = text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
        for (std::size_t at; (at = shown.find("\r\n")) != std::string::npos;) shown.erase(at, 1);
        EXPECT_EQ(got.text, shown);
        EXPECT_TRUE(got.Editable());
    }
}

// Random bytes: never a read outside the text, and every line accounted for
// once, as an entry, an error or nothing.
TEST(HolidayFile, random_bytes_are_read_safely) {
    std::mt19937_64 rng(9);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 300);
    const std::string alphabet = "0123456789--- #\n\r\tx";
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        const int n = length(rng);
        for (int k = 0; k < n; ++k) {
            const int b = byte(rng);
            text += b < 200 ? alphabet[static_cast<std::size_t>(b) % alphabet.size()]
                            : static_cast<char>(b);
        }
        const HolidayList list = ParseHolidayList(text);
        const UserHolidays& user = list.days;
        const long long lines = std::count(text.begin(), text.end(), '\n') + 1;
        EXPECT_LE(
            static_cast<long long>(user.added.size() + user.removed.size() + list.errors.size()),
            lines);
        // The text has a line for every line, in UTF-8, and nothing hidden.
        EXPECT_EQ(std::count(list.text.begin(), list.text.end(), '\n'), lines - 1);
        EXPECT_TRUE(IsUtf8(list.text));
        for (std::size_t at = 0; at <= list.text.size();) {
            const std::size_t end = std::min(list.text.find('\n', at), list.text.size());
            EXPECT_EQ(FirstHiddenCharacter(std::string_view(list.text).substr(at, end - at)),
                      std::nullopt);
            at = end + 1;
        }
        for (const HolidayLineError& e : list.errors) {
            EXPECT_GE(e.line, 1);
            EXPECT_LE(e.line, lines);
            EXPECT_FALSE(e.fault.empty());
        }
    }
}

// Each line decoded on its own: a list in UTF-8, one in the Turkish code
// page, a mix of the two, and the lines that are neither.
TEST(HolidayListLines, are_decoded_one_by_one) {
    struct Row {
        const char* name;
        std::string bytes;
        std::string text;  // what the editor shows
        std::vector<std::string> names;
        std::vector<int> converted = {}, unshown = {}, bad = {};
    };
    const Row rows[] = {
        {"UTF-8", "2025-03-28 Şirket tatili\n", "2025-03-28 Şirket tatili\n", {"Şirket tatili"}},
        {"Windows-1254 with CRLF",
         "2025-03-28 \xDEirket tatili\r\n-2025-04-23 \xE7\x61l\xFD\xFE\xFDl\xFDyor\r\n",
         "2025-03-28 Şirket tatili\n-2025-04-23 çalışılıyor\n",
         {"Şirket tatili"},
         {1, 2}},
        {"UTF-8 with one Windows-1254 line",
         "2025-03-27 Şirket A\n2025-03-28 \xDEirket B\n2025-03-31 Şirket C",
         "2025-03-27 Şirket A\n2025-03-28 Şirket B\n2025-03-31 Şirket C",
         {"Şirket A", "Şirket B", "Şirket C"},
         {2}},
        {"a line with bytes Windows-1254 does not define",
         "2025-03-27 A\n2025-03-28 \x81\x8D\x8E\x8F\x90\x9D\x9E\n2025-03-31 C\n",
         "2025-03-27 A\n2025-03-28 \uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\n2025-03-31 C\n",
         {"A", "C"},
         {},
         {2},
         {2}},
        {"broken UTF-8 beside good UTF-8",
         "2025-03-28 \xC0\xAF\n2025-03-31 Şirket\n",
         "2025-03-28 \uFFFD\uFFFD\n2025-03-31 Şirket\n",
         {"Şirket"},
         {},
         {1},
         {1}},
        {"C1 controls in UTF-8",
         "2025-03-28 a\xC2\x81\xC2\x8D\xC2\x90\n",
         "2025-03-28 a\uFFFD\uFFFD\uFFFD\n",
         {},
         {},
         {1},
         {1}},
        {"a line separator in a name",
         "2025-03-28 A\u2028B\n2025-03-29 C\n",
         "2025-03-28 A\uFFFDB\n2025-03-29 C\n",
         {"C"},
         {},
         {1},
         {1}},
        {"a bad date stays as it is, to be mended",
         "2025-02-30 A\n2025-03-29 C\n",
         "2025-02-30 A\n2025-03-29 C\n",
         {"C"},
         {},
         {},
         {1}},
        {"a UTF-8 byte order mark",
         "\xEF\xBB\xBF"
         "2025-03-28 A",
         "2025-03-28 A",
         {"A"}},
        {"a line of exactly 4 KiB",
         "# " + std::string(4094, 'x'),
         "# " + std::string(4094, 'x'),
         {}},
        {"a long line cut short in the text",
         "2025-01-01 A\n# " + std::string(5000, 'x') + "\n2025-01-02 B\n",
         "2025-01-01 A\n# " + std::string(4094, 'x') + "…\n2025-01-02 B\n",
         {"A", "B"},
         {},
         {2},
         {2}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const HolidayList list = ParseHolidayList(r.bytes);
        EXPECT_EQ(list.state, HolidayList::State::read);
        EXPECT_EQ(list.text, r.text);
        EXPECT_EQ(NamesOf(list), r.names);
        EXPECT_EQ(list.converted, r.converted);
        EXPECT_EQ(list.unshown, r.unshown);
        EXPECT_EQ(LinesOf(list.errors), r.bad);
        EXPECT_EQ(list.Editable(), r.unshown.empty());
    }
}

// UTF-16 and UTF-32 put a NUL beside every ASCII letter: known by the byte
// order mark, such a list is not read at all.
TEST(HolidayListLines, a_wide_encoding_is_refused_whole) {
    for (const std::string& bom :
         {std::string("\xFF\xFE"), std::string("\xFE\xFF"), std::string("\xFF\xFE\0\0", 4),
          std::string("\0\0\xFE\xFF", 4)}) {
        std::string bytes = bom;
        for (const char c : std::string("2025-03-28 A\n")) bytes += std::string{c, '\0'};
        const HolidayList list = ParseHolidayList(bytes);
        EXPECT_EQ(list.state, HolidayList::State::unreadable);
        EXPECT_EQ(list.fault, FileFault::Of(FileFault::Kind::wideText));
        EXPECT_TRUE(list.days.added.empty());
        EXPECT_FALSE(list.Editable());
    }
}

TEST(HolidayListPath, follows_the_xdg_rules) {
    struct Row {
        const char* name;
        const char* xdg;
        const char* home;
        std::string want;
    };
    const Row rows[] = {
        {"XDG_CONFIG_HOME set", "/x/conf", "/home/u", "/x/conf/dorvanta/tatiller.txt"},
        {"XDG_CONFIG_HOME with a final slash", "/x/conf/", "/home/u",
         "/x/conf/dorvanta/tatiller.txt"},
        {"XDG_CONFIG_HOME empty", "", "/home/u", "/home/u/.config/dorvanta/tatiller.txt"},
        {"XDG_CONFIG_HOME unset", nullptr, "/home/u/", "/home/u/.config/dorvanta/tatiller.txt"},
        {"XDG_CONFIG_HOME relative, which the rules ignore", "conf", "/home/u",
         "/home/u/.config/dorvanta/tatiller.txt"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const ScopedEnv xdg("XDG_CONFIG_HOME", r.xdg);
        const ScopedEnv home("HOME", r.home);
        EXPECT_EQ(HolidayListPath(), r.want);
    }
    // Without HOME, the account's home folder.
    const ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
    const ScopedEnv home("HOME", "");
    const std::string path = HolidayListPath();
    EXPECT_TRUE(path.ends_with("/.config/dorvanta/tatiller.txt")) << path;
    EXPECT_EQ(path.front(), '/');
}

TEST_F(FilesTest, a_list_file_is_read_whole_or_not_at_all) {
    EXPECT_EQ(ReadHolidayList(path("tatiller.txt")).state, HolidayList::State::missing);

    std::string full;
    while (full.size() + 23 <= kMaxHolidayListBytes) full += "2024-04-15 Şirket günü\n";
    full.resize(kMaxHolidayListBytes, '#');
    writeFile("tatiller.txt", full);
    const HolidayList read = ReadHolidayList(path("tatiller.txt"));
    EXPECT_EQ(read.state, HolidayList::State::read);
    EXPECT_FALSE(read.days.added.empty());
    EXPECT_EQ(read.file.content, full);

    writeFile("tatiller.txt", full + "\n");
    const HolidayList big = ReadHolidayList(path("tatiller.txt"));
    EXPECT_EQ(big.state, HolidayList::State::unreadable);
    EXPECT_EQ(UnreadableReason(big), "1 MiB'tan büyük");
    EXPECT_TRUE(big.days.added.empty());

    writeFile("tatiller.txt",
              "\xFF\xFE"
              "2\0");
    EXPECT_EQ(ReadHolidayList(path("tatiller.txt")).state, HolidayList::State::unreadable);
}

TEST_F(FilesTest, a_saved_list_ends_every_line_with_a_newline_and_makes_its_folders) {
    struct Row {
        const char* name;
        std::string text, file;
    };
    const Row rows[] = {
        {"no final newline", "2025-03-28 A", "2025-03-28 A\n"},
        {"a final newline kept", "2025-03-28 A\n", "2025-03-28 A\n"},
        {"an empty list", "", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::string file = path("conf/dorvanta/tatiller.txt");
        const FileFault fault = SaveHolidayList(file, r.text, nullptr);
        EXPECT_FALSE(fault) << FaultText(fault);
        EXPECT_EQ(content("conf/dorvanta/tatiller.txt"), r.file);
    }
}

}  // namespace
