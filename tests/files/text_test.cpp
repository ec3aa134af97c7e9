// The decoding of a list's lines and the Turkish texts of system errors,
// checked against the C library: its iconv converter for Windows-1254 and
// its own (English) error texts, which must never be what the user reads.
#include "files/text.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <set>
#include <string>

#include "files/fault.h"

namespace {

using namespace dorvanta::files;

// One byte through the C library's CP1254 converter: its UTF-8, or nothing
// for a byte the converter refuses.
std::optional<std::string> IconvWindows1254(unsigned char byte) {
    const iconv_t cd = iconv_open("UTF-8", "CP1254");
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << "no CP1254 converter";
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    char in[1] = {static_cast<char>(byte)};
    char out[8] = {};
    char* inp = in;
    char* outp = out;
    std::size_t inLeft = 1, outLeft = sizeof out;
    const std::size_t done = iconv(cd, &inp, &inLeft, &outp, &outLeft);
    iconv_close(cd);
    if (done == static_cast<std::size_t>(-1)) return std::nullopt;
    return std::string(out, static_cast<std::size_t>(outp - out));
}

TEST(Windows1254, every_byte_decodes_as_the_c_library_decodes_it) {
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        const std::optional<std::string> want = IconvWindows1254(byte);
        std::string got;
        const bool ok = DecodeWindows1254(std::string(1, static_cast<char>(byte)), got);
        EXPECT_EQ(ok, want.has_value()) << "byte " << b;
        if (ok && want) {
            EXPECT_EQ(got, *want) << "byte " << b;
        }
    }
}

TEST(Windows1254, the_undefined_bytes_are_refused_and_turkish_letters_read) {
    for (const unsigned char b : {0x81, 0x8D, 0x8E, 0x8F, 0x90, 0x9D, 0x9E}) {
        std::string out;
        EXPECT_FALSE(DecodeWindows1254(std::string("ab") + static_cast<char>(b), out)) << int{b};
    }
    std::string out;
    ASSERT_TRUE(DecodeWindows1254("\xDD\xFE\xE7i \xD0\xFC\xF0\xFC\xFD\xDE", out));
    EXPECT_EQ(out, "İşçi ĞüğüıŞ");
}

TEST(Utf8, strict_checks) {
    struct Row {
        const char* name;
        std::string bytes;
        bool utf8;
        bool broken;  // shaped like UTF-8 but forbidden by it
    };
    const Row rows[] = {
        {"ASCII", "2024-01-01 a", true, false},
        {"Turkish letters", "Şirket günü", true, false},
        {"four-byte emoji", "\xF0\x9F\x8C\xB8", true, false},
        {"Windows-1254 letters", "\xDE\x69rket", false, false},
        {"overlong slash", "\xC0\xAF", false, true},
        {"overlong three-byte NUL", "\xE0\x80\x80", false, true},
        {"surrogate", "\xED\xA0\x80", false, true},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false, true},
        {"lead byte cut short", "a\xC3", false, false},
        {"stray continuation byte", "\x80", false, false},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(IsUtf8(r.bytes), r.utf8) << r.name;
        EXPECT_EQ(HoldsBrokenUtf8(r.bytes), r.broken) << r.name;
    }
}

TEST(HiddenCharacters, are_found_and_the_printing_ones_left_alone) {
    struct Row {
        const char* name;
        std::string text;
        std::optional<char32_t> hidden;
    };
    const Row rows[] = {
        {"plain Turkish with a tab", "Şirket\tgünü", std::nullopt},
        {"no-break space prints", "a\u00A0b", std::nullopt},
        {"joiners of an emoji sequence", "\U0001F469\u200D\U0001F4BB", std::nullopt},
        {"NUL", std::string("a\0b", 3), U'\0'},
        {"carriage return", "a\rb", U'\r'},
        {"DEL", "a\x7F", U'\x7F'},
        {"C1 control U+0081", "a\xC2\x81", U'\u0081'},
        {"next line U+0085", "a\xC2\x85", U'\u0085'},
        {"line separator", "a\u2028b", U'\u2028'},
        {"paragraph separator", "a\u2029b", U'\u2029'},
        {"right-to-left override", "a\u202Eb", U'\u202E'},
        {"first strong isolate", "a\u2068b", U'\u2068'},
        {"zero-width space", "a\u200Bb", U'\u200B'},
        {"soft hyphen", "a\u00ADb", U'\u00AD'},
        {"byte order mark inside", "a\uFEFFb", U'\uFEFF'},
        {"noncharacter", "a\uFFFF", U'\uFFFF'},
        {"the first of two", "\u2029a\u0085", U'\u2029'},
    };
    for (const Row& r : rows) EXPECT_EQ(FirstHiddenCharacter(r.text), r.hidden) << r.name;
    EXPECT_EQ(CodePointName(U'\u2028'), "U+2028");
    EXPECT_EQ(CodePointName(U'\x01'), "U+0001");
    EXPECT_EQ(CodePointName(U'\U000E0001'), "U+E0001");
    EXPECT_EQ(ShownText("a\xC2\x85"
                        "b\x81\u2028"),
              "a\uFFFDb\uFFFD\uFFFD");
}

// Every error number has a Turkish text of its own wording: none is the C
// library's English text, the ones a user meets with files are worded, not
// numbered, and two numbers share a text only when they mean the same.
TEST(SystemErrors, read_in_turkish_for_every_errno) {
    std::setlocale(LC_MESSAGES, "C");
    for (int e = 1; e < 140; ++e) {
        const std::string text = SystemErrorText(e);
        ASSERT_FALSE(text.empty()) << e;
        EXPECT_NE(text, std::strerror(e)) << e;
    }
    struct Row {
        int error;
        const char* text;
    };
    const Row rows[] = {
        {ENOENT, "böyle bir dosya ya da klasör yok"},
        {EACCES, "erişim izni yok"},
        {EPERM, "erişim izni yok"},
        {EISDIR, "bir klasör"},
        {ENOSPC, "diskte yer kalmadı"},
        {EPIPE, "okuyan taraf kapandı"},
        {EBADF, "dosya tanımlayıcısı kapalı ya da bu iş için açılmamış"},
        {EIO, "giriş/çıkış hatası"},
        {ELOOP, "çok fazla sembolik bağ"},
        {4095, "sistem hatası 4095"},
    };
    for (const Row& r : rows) EXPECT_EQ(SystemErrorText(r.error), r.text) << r.error;
    std::set<std::string> worded;
    for (const int e :
         {ENOENT,       EACCES, EISDIR, ENOTDIR, ENOSPC, EDQUOT, EFBIG,     EROFS, ELOOP,
          ENAMETOOLONG, EIO,    EPIPE,  EBADF,   EMFILE, ENFILE, ENOMEM,    EBUSY, ETXTBSY,
          EAGAIN,       EINTR,  EINVAL, EEXIST,  EXDEV,  ENXIO,  ENOTEMPTY, ESTALE}) {
        const std::string text = SystemErrorText(e);
        EXPECT_EQ(text.find("sistem hatası"), std::string::npos) << e;
        EXPECT_TRUE(worded.insert(text).second) << e << " shares its text: " << text;
    }
}

TEST(FileFaults, name_the_programs_own_refusals) {
    using Kind = FileFault::Kind;
    EXPECT_EQ(FaultText(FileFault::System(EACCES)), "erişim izni yok");
    EXPECT_EQ(FaultText(FileFault::Of(Kind::notRegular)), "normal bir dosya değil");
    EXPECT_EQ(FaultText(FileFault::Of(Kind::tooLarge), std::size_t{1} << 20), "1 MiB'tan büyük");
    EXPECT_EQ(FaultText(FileFault::Of(Kind::tooLarge), 24), "24 bayttan büyük");
    EXPECT_NE(FaultText(FileFault::Of(Kind::wideText)).find("UTF-16"), std::string::npos);
    EXPECT_EQ(FaultText(FileFault::Of(Kind::changed)), "dosya okunduktan sonra değişti");
}

}  // namespace
