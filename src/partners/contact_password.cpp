#include "partners/contact_password.h"

#include "core/context/settings.h"
#include "platform/values/code_page.h"
#include "platform/values/error.h"

#include <sodium.h>

#include <array>

namespace tavelorn {
namespace {

// The mark is followed by the nonce and the box, in Base64.
const QString mark = "$sb1$";
constexpr qsizetype nonceSize = crypto_secretbox_NONCEBYTES;
constexpr qsizetype overhead = nonceSize + crypto_secretbox_MACBYTES;

unsigned char* bytesOf(QByteArray& array) {
    return reinterpret_cast<unsigned char*>(array.data());
}

auto installationKey() {
    if (sodium_init() < 0)
        throw Error("Knihovnu pro šifrování hesel nelze spustit.");
    QByteArray setting = encode(installationSetting("KLIC"));
    if (setting.isEmpty())
        throw Error("V souboru tavelorn.ini chybí položka KLIC.");
    std::array<unsigned char, crypto_secretbox_KEYBYTES> key;
    crypto_generichash(key.data(), key.size(), bytesOf(setting), setting.size(), nullptr, 0);
    return key;
}

} // namespace

QString sealPassword(const QString& password) {
    if (password.isEmpty())
        return {};
    if (password.size() > longestContactPassword)
        throw Error(QString("Heslo smí mít nejvýše %1 znaků.").arg(longestContactPassword));
    const auto key = installationKey();
    QByteArray plain = encode(password);
    QByteArray sealed(overhead + plain.size(), '\0');
    randombytes_buf(bytesOf(sealed), nonceSize);
    crypto_secretbox_easy(bytesOf(sealed) + nonceSize, bytesOf(plain), plain.size(), bytesOf(sealed),
                          key.data());
    return mark + QString::fromLatin1(sealed.toBase64(QByteArray::OmitTrailingEquals));
}

bool isSealed(const QString& stored) {
    return stored.startsWith(mark);
}

QString unsealPassword(const QString& stored) {
    if (!isSealed(stored))
        return stored;
    QByteArray sealed = QByteArray::fromBase64(stored.mid(mark.size()).toLatin1());
    if (sealed.size() < overhead)
        return {};
    QByteArray plain(sealed.size() - overhead, '\0');
    const bool opened =
        crypto_secretbox_open_easy(bytesOf(plain), bytesOf(sealed) + nonceSize, sealed.size() - nonceSize,
                                   bytesOf(sealed), installationKey().data()) == 0;
    return opened ? decode(plain) : QString();
}

} // namespace tavelorn
