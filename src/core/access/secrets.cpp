#include "core/access/secrets.h"

#include "core/context/settings.h"
#include "platform/values/code_page.h"
#include "platform/values/error.h"
#include "platform/values/text.h"

#include <sodium.h>

namespace tavelorn {
namespace {

QByteArray passwordBytes(const QString& password) {
    if (sodium_init() < 0)
        throw Error("Knihovnu pro ověřování hesel nelze spustit.");
    return encode(padded(upper(password), passwordWidth));
}

QString shifted(const QString& text, const QString& givenKey, int direction) {
    const QByteArray key = encode(givenKey.size() >= 2 ? givenKey : installationSetting("KLIC"));
    if (key.isEmpty())
        throw Error("V souboru tavelorn.ini chybí položka KLIC.");

    QByteArray bytes = encode(text);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(bytes[i] + direction * key[i % key.size()]);
    return decode(bytes);
}

} // namespace

QString hashPassword(const QString& password) {
    const QByteArray bytes = passwordBytes(password);
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, bytes.constData(), bytes.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw Error("Heslo nelze uložit: nedostatek paměti.");
    return QString::fromLatin1(hash);
}

bool passwordMatches(const QString& hash, const QString& password) {
    const QByteArray bytes = passwordBytes(password);
    return crypto_pwhash_str_verify(hash.toLatin1().constData(), bytes.constData(), bytes.size()) == 0;
}

QString unusablePassword() {
    return "*";
}

QString Koduj(const QString& text, const QString& key) {
    return shifted(text, key, +1);
}

QString Dekoduj(const QString& scrambled, const QString& key) {
    return shifted(scrambled, key, -1);
}

void storeSecret(Record& row, Field<QString> field, const QString& secret) {
    const int width = static_cast<int>(row.padded(field).size());
    row.set(field, isBlank(secret) ? QString() : Koduj(padded(secret, width)));
}

QString storedSecret(const Record& row, Field<QString> field) {
    return row[field].isEmpty() ? QString() : trimmedRight(Dekoduj(row.padded(field)));
}

} // namespace tavelorn
