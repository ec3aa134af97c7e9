#include "cli/options.h"

#include "cli/fields.h"

namespace dorvanta::cli {

namespace {

using Action = Invocation::Action;

// Applies one option to the invocation; returns an error message, or an
// empty string when the option was taken.
using Apply = std::string (*)(Invocation&, std::string_view value);

struct OptionRow {
    std::string_view name;  // without the leading "--"
    char letter;            // short form, 0 for none
    bool takesValue;
    Apply apply;
};

std::string SetForm(Invocation& inv, Form form) {
    if (inv.settings.form != Form::Text && inv.settings.form != form)
        return "--tsv ile --json birlikte kullanılamaz";
    inv.settings.form = form;
    return {};
}

constexpr OptionRow kOptions[] = {
    {"skip", 0, true,
     [](Invocation& inv, std::string_view value) -> std::string {
         WeekdaySet days;
         std::string_view bad;
         if (!ReadWeekdays(value, days, bad)) return "--skip: " + DescribeWeekday(bad);
         for (unsigned wd = 0; wd < 7; ++wd)
             if (days.Skips(std::chrono::weekday{wd}))
                 inv.settings.skip.Set(std::chrono::weekday{wd}, true);
         return {};
     }},
    {"count", 0, true,
     [](Invocation& inv, std::string_view value) -> std::string {
         WeekdaySet skipped;
         if (!ReadCountPreset(value, skipped)) return "--count: " + DescribeCountPreset(value);
         for (unsigned wd = 0; wd < 7; ++wd)
             if (skipped.Skips(std::chrono::weekday{wd}))
                 inv.settings.skip.Set(std::chrono::weekday{wd}, true);
         inv.settings.countGiven = true;
         return {};
     }},
    {"tsv", 0, false, [](Invocation& inv, std::string_view) { return SetForm(inv, Form::Tsv); }},
    {"json", 0, false, [](Invocation& inv, std::string_view) { return SetForm(inv, Form::Json); }},
    {"holidays", 0, false,
     [](Invocation& inv, std::string_view) -> std::string {
         inv.settings.holidays = true;
         return {};
     }},
    {"half-days", 0, false,
     [](Invocation& inv, std::string_view) -> std::string {
         inv.settings.halfDays = true;
         return {};
     }},
    {"mine", 0, false,
     [](Invocation& inv, std::string_view) -> std::string {
         inv.settings.mine = true;
         return {};
     }},
    {"ics", 0, false,
     [](Invocation& inv, std::string_view) -> std::string {
         inv.settings.ics = true;
         return {};
     }},
    {"batch", 0, false,
     [](Invocation& inv, std::string_view) -> std::string {
         inv.settings.batch = true;
         return {};
     }},
    {"help", 'h', false,
     [](Invocation& inv, std::string_view) -> std::string {
         inv.action = Action::Help;
         return {};
     }},
    {"version", 'V', false,
     [](Invocation& inv, std::string_view) -> std::string {
         inv.action = Action::Version;
         return {};
     }},
};

struct CommandWord {
    std::string_view word;
    Command command;
};
constexpr CommandWord kCommands[] = {
    {"diff", Command::Diff},
    {"next", Command::Next},
    {"prev", Command::Prev},
    {"holidays", Command::Holidays},
};

const OptionRow* FindLong(std::string_view name) {
    for (const OptionRow& row : kOptions)
        if (row.name == name) return &row;
    return nullptr;
}

const OptionRow* FindShort(char letter) {
    for (const OptionRow& row : kOptions)
        if (row.letter != 0 && row.letter == letter) return &row;
    return nullptr;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

Invocation Failed(std::string message) {
    Invocation inv;
    inv.action = Action::Fail;
    inv.error = std::move(message);
    return inv;
}

// The options that belong to the holidays command alone, and those that mean
// nothing to it, are refused rather than ignored.
std::string CheckHolidaysCommand(const Settings& s) {
    if (s.command != Command::Holidays) {
        if (s.mine) return "--mine yalnızca holidays komutuyla kullanılır";
        if (s.ics) return "--ics yalnızca holidays komutuyla kullanılır";
        return {};
    }
    if (!s.skip.Empty()) return "--skip holidays komutuyla kullanılmaz";
    if (s.countGiven) return "--count holidays komutuyla kullanılmaz";
    if (s.holidays) return "--holidays holidays komutuyla kullanılmaz; kendi listeniz için --mine";
    if (s.halfDays) return "--half-days holidays komutuyla kullanılmaz";
    if (s.batch) return "--batch holidays komutuyla kullanılmaz";
    if (s.ics && s.form != Form::Text)
        return std::string("--ics ile ") + (s.form == Form::Tsv ? "--tsv" : "--json") +
               " birlikte kullanılamaz";
    return {};
}

}  // namespace

Invocation ReadCommandLine(int argc, const char* const* argv) {
    Invocation inv;
    bool haveCommand = false;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A minus sign before a digit starts a negative amount, not an option.
        const bool looksLikeOption =
            !optionsEnded && arg.size() > 1 && arg[0] == '-' && !IsDigit(arg[1]);
        if (!looksLikeOption) {
            if (haveCommand) {
                inv.operands.push_back(arg);
                continue;
            }
            const CommandWord* found = nullptr;
            for (const CommandWord& c : kCommands)
                if (c.word == arg) found = &c;
            if (!found)
                return Failed("bilinmeyen komut " + Quoted(arg) +
                              "; diff, next, prev ya da holidays yazın");
            inv.settings.command = found->command;
            haveCommand = true;
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }

        const OptionRow* row = nullptr;
        std::string_view value;
        bool hasInlineValue = false;
        std::string_view shown = arg;
        if (arg.starts_with("--")) {
            std::string_view name = arg.substr(2);
            if (const std::size_t eq = name.find('='); eq != std::string_view::npos) {
                value = name.substr(eq + 1);
                name = name.substr(0, eq);
                hasInlineValue = true;
                shown = arg.substr(0, eq + 2);
            }
            row = FindLong(name);
        } else if (arg.size() == 2) {
            row = FindShort(arg[1]);
        }
        if (!row) return Failed("bilinmeyen seçenek " + Quoted(shown));
        if (row->takesValue && !hasInlineValue) {
            if (i + 1 >= argc) return Failed(std::string(shown) + " bir değer ister");
            value = argv[++i];
        } else if (!row->takesValue && hasInlineValue) {
            return Failed(std::string(shown) + " değer almaz");
        }
        if (std::string error = row->apply(inv, value); !error.empty())
            return Failed(std::move(error));
        // --help and --version answer at once, whatever follows.
        if (inv.action != Action::Run) return inv;
    }
    if (!haveCommand)
        return Failed("komut eksik; diff, next, prev ya da holidays yazın (yardım: --help)");
    if (std::string error = CheckHolidaysCommand(inv.settings); !error.empty())
        return Failed(std::move(error));
    // The window's half-day box is greyed out until the holiday box is
    // ticked; alone it would change nothing, which a script should hear.
    if (inv.settings.halfDays && !inv.settings.holidays)
        return Failed("--half-days ancak --holidays ile birlikte kullanılır");
    if (inv.settings.batch && !inv.operands.empty())
        return Failed("--batch durumları standart girdiden okur; fazla argüman " +
                      Quoted(inv.operands.front()));
    return inv;
}

std::string_view HelpText() noexcept {
    return R"(Kullanım:
  dorvanta-cli diff TARİH1 TARİH2 [SEÇENEK]...
  dorvanta-cli next|prev TARİH MİKTAR [day|week|month|year] [SEÇENEK]...
  dorvanta-cli diff|next|prev --batch [SEÇENEK]... < DOSYA
  dorvanta-cli holidays YIL [YIL2] [--mine] [--tsv|--json|--ics]

Dorvanta penceresinin sonuçlarını komut satırında verir.

Komutlar:
  diff        iki tarihin farkı: Gün Farkı, Hafta Farkı, Ay Farkı, Yıl Farkı
              ve iki tarihin Senenin Günü
  next        TARİH'i MİKTAR birim ileri götürür (Sonra >>)
  prev        TARİH'i MİKTAR birim geri götürür (<< Önce)
  holidays    YIL'ın (ya da YIL ile YIL2 arasındaki yılların) resmî
              tatilleri, satır başına bir gün: tarih, haftanın günü, tam gün
              ya da yarım gün (13:00'ten sonra), adı; 1936 ile 2032 arası

Tarihler 2006-03-20 ya da 20.03.2006 biçiminde (yıl dört basamakla), 1 Ocak
100 ile 31 Aralık 9999 arasında; bugün (today) bugünün tarihidir. Birim
day, week, month ya da year (gün, hafta, ay, yıl); verilmezse day. İleri ve
geri adımlar tarihi 1 Ekim 1752 ile 31 Aralık 9999 arasında tutar.

Seçenekler:
  --skip GÜNLER  bu günleri sayma, gün adımlarında üzerlerinden geç;
                 virgülle ayrılmış Türkçe ya da İngilizce adlar ya da
                 kısaltmalar (cmt,paz  sat,sun  Pzt, Sal, Çar, Per, Cum)
  --count SEÇİM  yalnızca bu günleri say (pencerenin düğmeleri):
                 isgunleri ya da workdays pazartesiden cumaya sayar,
                 haftasonu ya da weekend cumartesi ve pazarı sayar,
                 hepsi ya da all her günü sayar; --skip ile birlikte
                 iki seçeneğin atladığı günlerin hepsi atlanır
  --tsv          sekmeyle ayrılmış tek satır; diff için sırayla: Gün Farkı,
                 hafta, gün, Ay Farkı ay, gün, Yıl Farkı yıl, ay, gün,
                 1. ve 2. tarihin senenin günü; next/prev için ISO tarih;
                 holidays için her güne bir satır
  --json         her sonuç (holidays: her gün) için İngilizce anahtarlı bir
                 JSON nesnesi
  --holidays     resmî tatilleri ve kendi tatil listenizi de sayma, gün
                 adımlarında üzerlerinden geç (pencerenin "Resmî Tatiller"
                 kutusu); liste $XDG_CONFIG_HOME/dorvanta/tatiller.txt,
                 XDG_CONFIG_HOME yoksa ~/.config/dorvanta/tatiller.txt
  --half-days    arifeleri ve 28 Ekim'i (yarım günler) de sayma ("Yarım
                 Günler"); yalnızca --holidays ile
  --mine         holidays: kendi tatil listenizi de uygular; listenizdeki
                 günlerin yanına (kendi listeniz) yazılır, listeden
                 çıkardığınız resmî tatiller yazılmaz
  --ics          holidays: günleri takvim programlarına aktarılacak bir
                 iCalendar dosyası olarak yazar
  --batch        durumları standart girdiden satır satır okur (diff:
                 TARİH1 TARİH2; next/prev: TARİH MİKTAR BİRİM) ve her satıra
                 bir çıktı satırı yazar (--json yoksa sekmeyle ayrılmış)
  -h, --help     bu yardımı gösterir
  -V, --version  sürümü gösterir

Çıkış durumu: 0 tamam, 1 tarih 1752 ile 9999 arasında kalmıyor ya da
yılın resmî tatilleri bilinmiyor, 2 hatalı girdi ya da kullanım, 3 standart
çıktıya yazılamadı (disk dolu, kapanmış boru).
)";
}

}  // namespace dorvanta::cli
