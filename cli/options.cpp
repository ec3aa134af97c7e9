#include "cli/options.h"

#include <utility>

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

// Notes the first option of one command's own; never fails.
std::string Mark(std::string_view& first, std::string_view option) {
    if (first.empty()) first = option;
    return {};
}

std::string SetSaturday(Invocation& inv, SaturdayRule rule, std::string_view option) {
    if (inv.settings.saturday != SaturdayRule::LawDefault && inv.settings.saturday != rule)
        return "--saturday-workday ile --saturday-off birlikte kullanılamaz";
    inv.settings.saturday = rule;
    return Mark(inv.settings.deadlineOption, option);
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
    {"law", 0, true,
     [](Invocation& inv, std::string_view value) -> std::string {
         constexpr std::pair<std::string_view, Law> kLaws[] = {
             {"hmk", Law::Hmk}, {"cmk", Law::Cmk}, {"iyuk", Law::Iyuk}, {"tbk", Law::Tbk}};
         for (const auto& [word, law] : kLaws) {
             if (!IsWord(value, word)) continue;
             inv.settings.law = law;
             return Mark(inv.settings.deadlineOption, "--law");
         }
         return "--law: " + Quoted(value) + " bilinmiyor; hmk, cmk, iyuk ya da tbk yazın";
     }},
    {"e-tebligat", 0, false,
     [](Invocation& inv, std::string_view) {
         inv.settings.electronic = true;
         return Mark(inv.settings.deadlineOption, "--e-tebligat");
     }},
    {"no-recess", 0, false,
     [](Invocation& inv, std::string_view) {
         inv.settings.noRecess = true;
         return Mark(inv.settings.deadlineOption, "--no-recess");
     }},
    {"saturday-workday", 0, false,
     [](Invocation& inv, std::string_view) {
         return SetSaturday(inv, SaturdayRule::Working, "--saturday-workday");
     }},
    {"saturday-off", 0, false,
     [](Invocation& inv, std::string_view) {
         return SetSaturday(inv, SaturdayRule::Closed, "--saturday-off");
     }},
    {"week", 0, true,
     [](Invocation& inv, std::string_view value) -> std::string {
         WeekdaySet rest;
         if (IsWord(value, "mon-fri") || IsWord(value, "pzt-cum")) {
             rest = kWorkdaysOnly;
         } else if (IsWord(value, "mon-sat") || IsWord(value, "pzt-cmt")) {
             rest = WeekdaySet{std::chrono::Sunday};
         } else {
             WeekdaySet working;
             std::string_view bad;
             if (!ReadWeekdays(value, working, bad))
                 return "--week: " + DescribeWeekday(bad) + " (ya da mon-fri, mon-sat yazın)";
             for (unsigned wd = 0; wd < 7; ++wd)
                 rest.Set(std::chrono::weekday{wd}, !working.Skips(std::chrono::weekday{wd}));
         }
         inv.settings.restDays = rest;
         inv.settings.weekGiven = true;
         return Mark(inv.settings.leaveOption, "--week");
     }},
    {"half-day", 0, true,
     [](Invocation& inv, std::string_view value) -> std::string {
         if (value == "0") {
             inv.settings.halfDay = HalfDayCost::Free;
         } else if (value == "0.5" || value == "0,5") {
             inv.settings.halfDay = HalfDayCost::Half;
         } else if (value == "1") {
             inv.settings.halfDay = HalfDayCost::Whole;
         } else {
             return "--half-day: " + Quoted(value) + " olamaz; 0, 0.5 ya da 1 yazın";
         }
         return Mark(inv.settings.leaveOption, "--half-day");
     }},
    {"civil-servant", 0, false,
     [](Invocation& inv, std::string_view) {
         inv.settings.civilServant = true;
         return Mark(inv.settings.leaveOption, "--civil-servant");
     }},
    {"weekend-holidays-free", 0, false,
     [](Invocation& inv, std::string_view) {
         inv.settings.weekendHolidaysFree = true;
         return Mark(inv.settings.leaveOption, "--weekend-holidays-free");
     }},
    {"range", 0, false,
     [](Invocation& inv, std::string_view) {
         inv.settings.range = true;
         return Mark(inv.settings.leaveOption, "--range");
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
    {"diff", Command::Diff},         {"next", Command::Next},         {"prev", Command::Prev},
    {"holidays", Command::Holidays}, {"deadline", Command::Deadline}, {"leave", Command::Leave},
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
        if (s.mine && s.command != Command::Leave && s.command != Command::Deadline)
            return "--mine yalnızca holidays, leave ve deadline komutlarıyla kullanılır";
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

// The options of deadline and leave belong to them alone, and those of the
// day counts mean nothing to them.
std::string CheckLegalCommands(const Settings& s) {
    const bool deadline = s.command == Command::Deadline;
    const bool leave = s.command == Command::Leave;
    if (!deadline && !s.deadlineOption.empty())
        return std::string(s.deadlineOption) + " yalnızca deadline komutuyla kullanılır";
    if (!leave && !s.leaveOption.empty())
        return std::string(s.leaveOption) + " yalnızca leave komutuyla kullanılır";
    if (!deadline && !leave) return {};
    const std::string_view command = deadline ? "deadline" : "leave";
    if (!s.skip.Empty() && !s.countGiven)
        return "--skip " + std::string(command) + " komutuyla kullanılmaz" +
               (leave ? "; işyerinin haftası için --week" : "");
    if (s.countGiven) return "--count " + std::string(command) + " komutuyla kullanılmaz";
    if (s.holidays)
        return "--holidays " + std::string(command) +
               " komutuyla kullanılmaz; resmî tatiller her zaman uygulanır, kendi listeniz için "
               "--mine";
    if (s.halfDays)
        return "--half-days " + std::string(command) + " komutuyla kullanılmaz" +
               (leave ? "; yarım günün kaç gün sayılacağı için --half-day" : "");
    if (s.weekendHolidaysFree && !s.civilServant)
        return "--weekend-holidays-free ancak --civil-servant ile birlikte kullanılır";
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
                              "; diff, next, prev, holidays, deadline ya da leave yazın");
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
        return Failed(
            "komut eksik; diff, next, prev, holidays, deadline ya da leave yazın (yardım: "
            "--help)");
    if (std::string error = CheckHolidaysCommand(inv.settings); !error.empty())
        return Failed(std::move(error));
    if (std::string error = CheckLegalCommands(inv.settings); !error.empty())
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
  dorvanta-cli deadline TARİH MİKTAR BİRİM [--law hmk|cmk|iyuk|tbk] [--e-tebligat]
               [--no-recess] [--saturday-workday|--saturday-off] [--tsv|--json]
  dorvanta-cli leave TARİH GÜN [--week mon-fri|mon-sat|GÜNLER] [--half-day 0|0.5|1]
               [--civil-servant [--weekend-holidays-free]] [--mine] [--tsv|--json]
  dorvanta-cli leave --range İLK SON [SEÇENEK]...
  dorvanta-cli deadline|leave --batch [SEÇENEK]... < DOSYA

Dorvanta penceresinin sonuçlarını komut satırında verir.

Komutlar:
  diff        iki tarihin farkı: Gün Farkı, Hafta Farkı, Ay Farkı, Yıl Farkı
              ve iki tarihin Senenin Günü
  next        TARİH'i MİKTAR birim ileri götürür (Sonra >>)
  prev        TARİH'i MİKTAR birim geri götürür (<< Önce)
  holidays    YIL'ın (ya da YIL ile YIL2 arasındaki yılların) resmî
              tatilleri, satır başına bir gün: tarih, haftanın günü, tam gün
              ya da yarım gün (13:00'ten sonra), adı; 1936 ile 2032 arası
  deadline    yasal sürenin son günü: TARİH tebliğ (tefhim, sözleşme) günü,
              MİKTAR gün, hafta, ay ya da yıl; son gün tatile, hafta sonuna
              ya da adli tatile (20 Temmuz - 31 Ağustos) düşerse kayar; her
              adım maddesiyle yazılır. Son gün yarım günse (arife, 28 Ekim)
              süre o gün biter, yarım günü tatil sayan görüşün tarihi de
              yazılır. 1 Ekim 2011'den (TBK: 1 Temmuz 2012) önceki tebliğler
              ve 2032'den sonraki son günler hesaplanmaz
  leave       yıllık izin: TARİH ilk izin günü, GÜN izin günü sayısı (13,5
              gibi yarım da olur); son izin günü, işe dönüş günü ve kullanılan
              izin. Hafta tatilleri ve resmî tatiller izinden sayılmaz;
              --range İLK SON: iki gün arasındaki iznin kaç gün tuttuğu

Hesaplama hukuki görüş değildir: sonucu yazılan adımlarla ve maddelerle
karşılaştırın.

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
                 holidays için her güne bir satır; deadline için son gün,
                 diğer görüşün günü (yoksa boş) ve "; " ile birleşen adımlar;
                 leave için son izin günü, işe dönüş, kullanılan gün (13.5)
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
  --law KANUN    deadline: hmk (hukuk, varsayılan), cmk (ceza), iyuk
                 (idari yargı) ya da tbk (sözleşmeler: adli tatil yok,
                 cumartesi iş günü)
  --e-tebligat   deadline: TARİH e-tebligatın adrese ulaştığı gün; tebliğ
                 izleyen beşinci günün sonunda yapılmış sayılır
  --no-recess    deadline: adli tatilde de görülen işler (HMK md. 103: ihtiyati
                 tedbir, nafaka, iş davaları...; CMK: tutuklu işler), süre
                 adli tatil yüzünden uzamaz
  --saturday-workday  deadline: cumartesi iş günü sayılır (TBK'da varsayılan)
  --saturday-off deadline: cumartesi tatil sayılır (HMK, CMK, İYUK'ta
                 varsayılan; TBK'da tartışmalı)
  --week HAFTA   leave: işyerinin iş günleri: mon-fri (pzt-cum; memurda
                 varsayılan), mon-sat (pzt-cmt; işçide varsayılan: Yargıtay
                 cumartesiyi sözleşmede tatil değilse izinden sayar) ya da
                 virgülle gün adları
  --half-day N   leave: yarım gün (arife, 28 Ekim) 0, 0.5 (varsayılan) ya da
                 1 gün sayılır
  --civil-servant  leave: devlet memuru (657 md. 102): hafta sonları izinden
                 sayılır, iş gününe düşen resmî tatiller sayılmaz
  --weekend-holidays-free  leave: memurun hafta sonuna düşen resmî tatilleri
                 de izinden sayılmaz
  --range        leave: İLK ve SON gün arasındaki iznin kaç gün tuttuğu
  --mine         leave: kendi tatil listenizdeki günler izinden sayılmaz;
                 deadline: listeniz yasal süreyi değiştirmez, sonuç bunu söyler
  --batch        durumları standart girdiden satır satır okur (diff:
                 TARİH1 TARİH2; next/prev: TARİH MİKTAR BİRİM; deadline:
                 TARİH MİKTAR BİRİM; leave: TARİH GÜN ya da --range ile İLK
                 SON) ve her satıra bir çıktı satırı yazar (--json yoksa
                 sekmeyle ayrılmış)
  -h, --help     bu yardımı gösterir
  -V, --version  sürümü gösterir

Çıkış durumu: 0 tamam, 1 tarih 1752 ile 9999 arasında kalmıyor, yılın
resmî tatilleri bilinmiyor ya da süre yürürlükteki kuralların dışında kalıyor,
2 hatalı girdi ya da kullanım, 3 standart çıktıya yazılamadı (disk dolu,
kapanmış boru).
)";
}

}  // namespace dorvanta::cli
