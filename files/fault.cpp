#include "files/fault.h"

#include <cerrno>

namespace dorvanta::files {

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
        case EFBIG:
            return "dosya, dosya sisteminin izin verdiğinden büyük";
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
        case EBADF:
            return "dosya tanımlayıcısı kapalı ya da bu iş için açılmamış";
        case EMFILE:
            return "programın açabileceği dosya sayısı doldu";
        case ENFILE:
            return "sistemin açabileceği dosya sayısı doldu";
        case ENOMEM:
            return "bellek yetmedi";
        case EBUSY:
            return "dosya ya da aygıt meşgul";
        case ETXTBSY:
            return "dosya çalışan bir program tarafından kullanılıyor";
        case EAGAIN:
            return "kaynak şu an kullanılamıyor";
        case EINTR:
            return "işlem bir sinyalle kesildi";
        case EINVAL:
            return "geçersiz argüman";
        case EEXIST:
            return "dosya zaten var";
        case EXDEV:
            return "dosyalar ayrı dosya sistemlerinde";
        case ENXIO:
        case ENODEV:
            return "aygıt yok";
        case ENOTEMPTY:
            return "klasör boş değil";
        case EMLINK:
            return "çok fazla bağ";
        case ESPIPE:
            return "bu dosyada konum değiştirilemez";
        case ESTALE:
            return "ağ dosyası artık geçerli değil";
        case EOVERFLOW:
            return "değer, veri türüne sığmıyor";
        case ENOLCK:
            return "kilit kalmadı";
        case ENOSYS:
        case EOPNOTSUPP:
            return "işlem desteklenmiyor";
        case ECONNRESET:
            return "bağlantı karşı taraftan kesildi";
        case ENOTCONN:
            return "bağlantı yok";
        case ETIMEDOUT:
            return "zaman aşımı";
        case ECANCELED:
            return "işlem iptal edildi";
        default:
            return "sistem hatası " + std::to_string(error);
    }
}

std::string FaultText(const FileFault& fault, std::size_t limit) {
    switch (fault.kind) {
        case FileFault::Kind::none:
            return {};
        case FileFault::Kind::system:
            return SystemErrorText(fault.error);
        case FileFault::Kind::notRegular:
            return "normal bir dosya değil";
        case FileFault::Kind::tooLarge:
            // Whole MiB where the limit is one, as every limit of the program is.
            return limit % (std::size_t{1} << 20) == 0
                       ? std::to_string(limit >> 20) + " MiB'tan büyük"
                       : std::to_string(limit) + " bayttan büyük";
        case FileFault::Kind::wideText:
            return "UTF-16 ya da UTF-32 metni; liste UTF-8 ya da Windows-1254 (Türkçe) olmalı";
        case FileFault::Kind::changed:
            return "dosya okunduktan sonra değişti";
    }
    return {};
}

}  // namespace dorvanta::files
