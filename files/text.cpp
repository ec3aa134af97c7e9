#include "files/text.h"

#include <array>
#include <cstdint>

namespace dorvanta::files {

namespace {

// The character that starts at s[i] and its length in bytes; length 0 when
// the bytes there are not UTF-8.
struct Decoded {
    char32_t cp = 0;
    std::size_t length = 0;
};

Decoded DecodeAt(std::string_view s, std::size_t i) noexcept {
    const auto lead = static_cast<unsigned char>(s[i]);
    std::size_t length = 1;
    char32_t cp = lead, least = 0;
    if (lead >= 0xF0 && lead <= 0xF7) {
        length = 4, cp = lead & 0x07u, least = 0x10000;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, cp = lead & 0x0Fu, least = 0x800;
    } else if (lead >= 0xC0 && lead <= 0xDF) {
        length = 2, cp = lead & 0x1Fu, least = 0x80;
    } else if (lead >= 0x80) {
        return {};
    }
    if (s.size() - i < length) return {};
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(s[i + k]);
        if ((next & 0xC0u) != 0x80u) return {};
        cp = cp << 6 | (next & 0x3Fu);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {};
    return {cp, length};
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | cp >> 6);
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | cp >> 12);
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | cp >> 18);
        out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Windows-1254 from 0x80 on; 0 where the code page defines no character.
// It is Latin-1 but for the Turkish letters in the places of Icelandic
// ones (Ğ ğ İ ı Ş ş at 0xD0, 0xF0, 0xDD, 0xFD, 0xDE, 0xFE) and for the
// typographic marks in 0x80..0x9F, where Latin-1 has its C1 controls.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0,      0,       // 88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0,      0x0178,  // 98
};

constexpr char16_t Windows1254(unsigned char b) noexcept {
    switch (b) {
        case 0xD0:
            return 0x011E;  // Ğ
        case 0xDD:
            return 0x0130;  // İ
        case 0xDE:
            return 0x015E;  // Ş
        case 0xF0:
            return 0x011F;  // ğ
        case 0xFD:
            return 0x0131;  // ı
        case 0xFE:
            return 0x015F;  // ş
        default:
            return b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : char16_t{b};
    }
}

constexpr bool IsHidden(char32_t c) noexcept {
    if (c < 0x20) return c != U'\t';
    if (c >= 0x7F && c <= 0x9F) return true;  // DEL and the C1 controls
    if (c < 0xAD) return false;
    if ((c & 0xFFFE) == 0xFFFE || (c >= 0xFDD0 && c <= 0xFDEF)) return true;  // noncharacters
    switch (c) {
        case 0x00AD:   // soft hyphen
        case 0x061C:   // Arabic letter mark
        case 0x180E:   // Mongolian vowel separator
        case 0x200B:   // zero-width space
        case 0x200E:   // left-to-right mark
        case 0x200F:   // right-to-left mark
        case 0xFEFF:   // byte order mark, zero-width no-break space
        case 0xE0001:  // language tag
            return true;
        default:
            break;
    }
    return (c >= 0x2028 && c <= 0x202E) ||  // line and paragraph separators, embeddings
           (c >= 0x2060 && c <= 0x206F) ||  // word joiner, isolates and their kin
           (c >= 0xFFF9 && c <= 0xFFFB);    // interlinear annotation
}

}  // namespace

bool IsUtf8(std::string_view s) noexcept {
    for (std::size_t i = 0; i < s.size();) {
        // ASCII, the most of any list, a byte at a time without decoding.
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
            continue;
        }
        const Decoded d = DecodeAt(s, i);
        if (d.length == 0) return false;
        i += d.length;
    }
    return true;
}

bool HoldsBrokenUtf8(std::string_view s) noexcept {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto lead = static_cast<unsigned char>(s[i]);
        const std::size_t length = lead >= 0xF0 && lead <= 0xF7   ? 4
                                   : lead >= 0xE0 && lead <= 0xEF ? 3
                                   : lead >= 0xC0 && lead <= 0xDF ? 2
                                                                  : 1;
        if (length == 1 || s.size() - i < length) continue;
        bool shaped = true;
        for (std::size_t k = 1; k < length; ++k)
            shaped = shaped && (static_cast<unsigned char>(s[i + k]) & 0xC0u) == 0x80u;
        if (!shaped) continue;
        if (DecodeAt(s, i).length == 0) return true;
        i += length - 1;
    }
    return false;
}

bool DecodeWindows1254(std::string_view bytes, std::string& out) {
    out.clear();
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        const char16_t cp = Windows1254(b);
        if (cp == 0 && b != 0) return false;
        AppendUtf8(out, cp);
    }
    return true;
}

std::optional<char32_t> FirstHiddenCharacter(std::string_view utf8) noexcept {
    for (std::size_t i = 0; i < utf8.size();) {
        const Decoded d = DecodeAt(utf8, i);
        if (d.length == 0) return U'\uFFFD';
        if (IsHidden(d.cp)) return d.cp;
        i += d.length;
    }
    return std::nullopt;
}

std::string CodePointName(char32_t c) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string digits;
    for (char32_t v = c; v != 0 || digits.size() < 4; v >>= 4)
        digits.insert(digits.begin(), kHex[v & 0xF]);
    return "U+" + digits;
}

std::string ShownText(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const Decoded d = DecodeAt(bytes, i);
        if (d.length == 0 || IsHidden(d.cp)) {
            AppendUtf8(out, 0xFFFD);
            i += d.length == 0 ? 1 : d.length;
            continue;
        }
        out.append(bytes.substr(i, d.length));
        i += d.length;
    }
    return out;
}

}  // namespace dorvanta::files
