#include "core/text.h"

#include <cerrno>
#include <cstring>

namespace dorvanta {

bool IsUtf8(std::string_view s) noexcept {
    for (std::size_t i = 0; i < s.size();) {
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
            return false;
        }
        if (s.size() - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            if ((next & 0xC0u) != 0x80u) return false;
            cp = cp << 6 | (next & 0x3Fu);
        }
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

std::string SystemErrorText(int error) {
    switch (error) {
        case ENOENT:
            return "böyle bir dosya ya da klasör yok";
        case EACCES:
        case EPERM:
            return "erişim izni yok";
        case EISDIR:
            return "bir klasör";
        case ENOTDIR:
            return "yolun bir parçası klasör değil";
        case ENOSPC:
            return "diskte yer kalmadı";
        case EDQUOT:
            return "disk kotası doldu";
        case EROFS:
            return "dosya sistemi salt okunur";
        case ELOOP:
            return "çok fazla sembolik bağ";
        case ENAMETOOLONG:
            return "dosya adı çok uzun";
        case EIO:
            return "giriş/çıkış hatası";
        case EPIPE:
            return "okuyan taraf kapandı";
        default:
            return std::strerror(error);
    }
}

}  // namespace dorvanta
