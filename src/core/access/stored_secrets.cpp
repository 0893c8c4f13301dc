#include "core/access/secrets.h"

#include "core/context/settings.h"
#include "platform/tables/cursor.h"
#include "platform/values/code_page.h"
#include "platform/values/error.h"
#include "platform/values/text.h"

#include <QScopeGuard>

#include <sodium.h>

#include <array>
#include <map>

// Secrets in the rows and settings files that hold them, and the forms in which earlier versions kept them.

namespace tavelorn {
namespace {

unsigned char* bytesOf(QByteArray& array) {
    return reinterpret_cast<unsigned char*>(array.data());
}

// What earlier versions kept

/// The earlier fields held the secret filled with blanks to their width then and scrambled whole.
int earlierWidth(const Record& row, Field<QString> field) {
    static const std::map<QString, int> widths{{"PFXPW", 15}, {"SMTPHESLO", 100}};
    const auto known = widths.find(upper(field.name()));
    return known != widths.end() ? known->second : int(row.padded(field).size());
}

/// A store may drop trailing blanks, and a scrambled character may be one: the width brings them back.
QString unscrambled(const QString& stored, int width) {
    const QString kept = trimmedRight(stored);
    return trimmedRight(Dekoduj(padded(kept, std::max(width, int(kept.size())))));
}

/// "$sb1$" was followed by the nonce and the box, in Base64, under a hash of KLIC.
QString earlierBox(const QString& stored) {
    if (sodium_init() < 0)
        throw Error("Knihovnu pro šifrování hesel nelze spustit.");
    QByteArray setting = encode(installationSetting("KLIC"));
    if (setting.isEmpty())
        throw Error("V souboru tavelorn.ini chybí položka KLIC, pod kterou jsou uložena starší hesla.");
    std::array<unsigned char, crypto_secretbox_KEYBYTES> key;
    crypto_generichash(key.data(), key.size(), bytesOf(setting), setting.size(), nullptr, 0);
    const auto forget = qScopeGuard([&] { sodium_memzero(key.data(), key.size()); });
    constexpr qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    QByteArray sealed = QByteArray::fromBase64(stored.mid(5).toLatin1());
    if (sealed.size() < overhead)
        throw Error("Starší uložené heslo je poškozené.");
    QByteArray plain(sealed.size() - overhead, '\0');
    if (crypto_secretbox_open_easy(bytesOf(plain), bytesOf(sealed) + crypto_secretbox_NONCEBYTES,
                                   sealed.size() - crypto_secretbox_NONCEBYTES, bytesOf(sealed),
                                   key.data()) != 0)
        throw Error("Starší uložené heslo nelze otevřít klíčem KLIC ze souboru tavelorn.ini.");
    return decode(plain);
}

QString placeOf(Field<QString> field) {
    return upper(field.name());
}

QString placeOf(const QString& file, const QString& key) {
    return file + ":" + key;
}

} // namespace

void storeSecret(Record& row, Field<QString> field, const QString& secret) {
    const QString sealed = sealSecret(secret, placeOf(field));
    if (sealed.size() > row.padded(field).size())
        throw Error(QString("Heslo je příliš dlouhé: pole %1 pojme heslo nejvýše o %2 bajtech (písmeno s diakritikou zabere dva).")
                        .arg(placeOf(field))
                        .arg(std::max(0, (int(row.padded(field).size()) - sealedLength(0)) * 3 / 4)));
    row.set(field, sealed);
}

QString storedSecret(const Record& row, Field<QString> field) {
    const QString stored = row[field];
    if (isBlank(stored))
        return {};
    if (isSealed(stored.trimmed()))
        return openSecret(stored, placeOf(field));
    return unscrambled(stored, earlierWidth(row, field));
}

QString takeSecret(Cursor& rows, Field<QString> field) {
    const QString secret = storedSecret(rows.record(), field);
    if (!secret.isEmpty() && !isSealed(rows[field].trimmed())) {
        Record sealed = rows.record();
        storeSecret(sealed, field, secret);
        rows.update({{field, sealed[field]}});
    }
    return secret;
}

QString earlierSealed(const QString& stored) {
    return stored.startsWith("$sb1$") ? earlierBox(stored) : stored;
}

QString settingSecret(const QString& file, const QString& key, EarlierSetting earlier) {
    // Not trimmed before it is known to be sealed: a scrambled character may be a blank.
    const QString stored = readSetting(file, key);
    if (isSealed(stored.trimmed()))
        return openSecret(stored, placeOf(file, key));
    if (isBlank(stored))
        return {};
    const QString secret = earlier == EarlierSetting::Scrambled ? trimmedRight(Dekoduj(stored))
                                                                : earlierSealed(stored.trimmed());
    storeSettingSecret(file, key, secret);
    return secret;
}

void storeSettingSecret(const QString& file, const QString& key, const QString& secret) {
    storeSetting(file, key, sealSecret(secret, placeOf(file, key)));
}

} // namespace tavelorn
