/*
 * Handles secrets in three separate ways: one-way hashes of login passwords, a reversible byte
 * shift by a text key, and sealing under the installation's key with libsodium. Hashing and
 * checking both pass the password through significant(), so they agree on what counts as the same
 * password. Sealing and opening read the key file afresh through keyFor() and must be given the
 * same place, which is bound into the sealed text. makeInstallationKey() has to have created that
 * file before anything can be sealed or opened. Failures are thrown as Error with a text for the
 * user.
 */
#include "core/access/secrets.h"

#include "core/context/settings.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/values/code_page.h"
#include "platform/values/error.h"
#include "platform/values/text.h"

#include <QFile>
#include <QScopeGuard>

#include <sodium.h>

#include <array>
#include <map>
#include <memory>

namespace tavelorn {
namespace {

// sodium_init() returns 1 when the library already runs, so repeated calls do no harm and only a
// negative result is a failure.
void startSodium() {
    if (sodium_init() < 0)
        throw Error("Knihovnu pro šifrování a ověřování hesel nelze spustit.");
}

unsigned char* bytesOf(QByteArray& array) {
    // The non-const data() detaches a shared array first, so writing through this pointer does not
    // change other copies.
    return reinterpret_cast<unsigned char*>(array.data());
}

const unsigned char* bytesOf(const QByteArray& array) {
    return reinterpret_cast<const unsigned char*>(array.constData());
}

// Passwords

/// The significant characters, upper case, filled with blanks: the same text is typed in any case and
/// with anything after the sixteenth character.
QString significant(const QString& password) {
    // Counted in code points, so a character outside the basic plane counts as one and is not cut
    // in half. The upper case is taken point by point and cannot change the length, which keeps
    // the padding right. "Heslo" and "HESLO " give the same text.
    QList<uint> points = password.toUcs4();
    points.resize(std::min<qsizetype>(points.size(), passwordWidth));
    for (uint& point : points)
        point = QChar::toUpper(point);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), points.size()) +
           QString(passwordWidth - points.size(), u' ');
}

// The salt and the cost parameters are read from the hash text itself. A text that is no valid
// hash fails like a wrong password.
bool verifies(const QString& hash, const QByteArray& bytes) {
    return crypto_pwhash_str_verify(hash.toLatin1().constData(), bytes.constData(), bytes.size()) == 0;
}

// The installation's key

using KeyBytes = std::array<unsigned char, crypto_aead_xchacha20poly1305_ietf_KEYBYTES>;

/// Never kept between calls: the start folder may change, and the key stays in memory no longer than needed.
struct InstallationKey {
    // Filled as the last step of the constructor. The destructor does not run when a constructor
    // throws, so up to then the scope guards do the wiping.
    KeyBytes bytes;
    InstallationKey() {
        startSodium();
        const QString file = resolvePath(installationKeyFile);
        if (!fileExists(file))
            throw Error("Chybí klíč instalace, soubor " + file +
                        ". Bez něj nelze uložená hesla přečíst ani nová uložit; vytvoří jej tavelorn-setup.");
        // A key that any account may read gives every account each secret sealed under it.
        if (openToOthers(file))
            throw Error("Klíč instalace " + file +
                        " mohou číst i ostatní uživatelé počítače, nejen jeho vlastník a skupina; takový klíč "
                        "program nepoužije. Odeberte ostatním práva příkazem:\n\nchmod 640 " +
                        file + "\n\n(nebo chmod 600, má-li klíč číst jen vlastník).");
        QByteArray text = readBytes(file).trimmed();
        const auto forget = qScopeGuard([&] { sodium_memzero(text.data(), text.size()); });
        QByteArray decoded = QByteArray::fromBase64(text);
        const auto forgetDecoded = qScopeGuard([&] { sodium_memzero(decoded.data(), decoded.size()); });
        // fromBase64() skips characters that do not belong, so encoding the result again and
        // comparing is what exposes a damaged file. The length alone would miss stray characters.
        if (decoded.size() != qsizetype(bytes.size()) || decoded.toBase64() != text)
            throw Error("Klíč instalace v souboru " + file + " je poškozený.");
        std::copy(decoded.begin(), decoded.end(), bytes.begin());
    }
    ~InstallationKey() { sodium_memzero(bytes.data(), bytes.size()); }
    InstallationKey(const InstallationKey&) = delete;
    InstallationKey& operator=(const InstallationKey&) = delete;
};

const QString mark = "$sx1$";
constexpr qsizetype nonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr qsizetype tagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;

/// "Heslo k poštovnímu serveru (SMTPHESLO)": what the user knows it by, and where it is kept.
QString named(const QString& place) {
    static const std::map<QString, QString> names{
        {"SMTPHESLO", "k poštovnímu serveru"},
        {"PFXPW", "certifikátu pro podpis PDF"},
        {"OBKONT.HESLO", "kontaktu"},
        {"tavelorn.ini:FTPHESLO", "k serveru FTP"},
        {"tavelorn.ini:WEBDBHESLO", "k databázi internetového obchodu"},
        {"tcp_comm.ini:Heslo", "uživatele serveru výměny dat"},
        {"PROXYPWD", "k proxy serveru"},
    };
    auto known = names.find(place);
    if (known == names.end())
        known = names.find(place.section(u':', 1)); // a setting of a file that the settings name
    // A place that is in neither form in the table is shown as it stands.
    return "Heslo " + (known != names.end() ? known->second + " (" + place + ")" : place);
}

QString refused(const QString& place, const QString& why) {
    return named(place) + " nelze otevřít: " + why + ". Zadejte je znovu, nebo vraťte instalaci soubor " +
           installationKeyFile + ", pod jehož klíčem bylo uloženo.";
}

/// The key, or an Error that says which secret could not be sealed or opened without it.
std::unique_ptr<InstallationKey> keyFor(const QString& doing, const QString& place) {
    // The key can be neither copied nor moved, so it is built on the heap and handed over by
    // pointer; its bytes stay in one place until the destructor wipes them.
    try {
        return std::make_unique<InstallationKey>();
    } catch (const Error& failure) {
        throw Error(named(place) + " nelze " + doing + ". " + failure.message());
    }
}

} // namespace

// Passwords

QString serverPassword(const QString& password) {
    // Takes off the blanks that significant() filled in, along with any typed at the end. Blanks
    // inside the password stay.
    QString text = significant(password);
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

// The salt is random, so the same password gives another text each time. Hashes cannot be compared
// with each other; a password is checked with passwordMatches().
QString hashPassword(const QString& password) {
    startSodium();
    const QByteArray bytes = significant(password).toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, bytes.constData(), bytes.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw Error("Heslo nelze uložit: nedostatek paměti.");
    return QString::fromLatin1(hash);
}

bool passwordMatches(const QString& hash, const QString& password) {
    startSodium();
    const QByteArray text = significant(password).toUtf8();
    if (verifies(hash, text))
        return true;
    // An earlier version hashed the text in code page 1250, upper case within it.
    const QString earlier = padded(upper(password), passwordWidth);
    // A password with a character that the code page lacks has no exact form there, so it is not
    // tried in this form.
    const bool whole = std::ranges::all_of(earlier, [](QChar c) { return canEncode(c); });
    const QByteArray bytes = encode(earlier);
    // Verifying is slow, so equal bytes are not tried again. Plain ASCII gives the same bytes both
    // ways; "Ř" takes two bytes in UTF-8 and one in code page 1250.
    return whole && bytes != text && verifies(hash, bytes);
}

// No password hashes to this text and verifying against it fails, so a row that holds it cannot be
// opened by password.
QString unusablePassword() {
    return "*";
}

// Scrambling

namespace {

QString shifted(const QString& text, const QString& givenKey, int direction) {
    // A key shorter than two characters counts as not given, and the installation's KLIC takes its
    // place. Both directions must therefore get the same key argument.
    const QByteArray key = encode(givenKey.size() >= 2 ? givenKey : installationSetting("KLIC"));
    if (key.isEmpty())
        throw Error("V souboru tavelorn.ini chybí položka KLIC.");

    QByteArray bytes = encode(text);
    // The key repeats along the text and the sum wraps within a byte. "A" (65) with the key byte
    // "1" (49) becomes 114, "r"; subtracting 49 gives 65 again.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(bytes[i] + direction * key[i % key.size()]);
    return decode(bytes);
}

} // namespace

QString Koduj(const QString& text, const QString& key) {
    return shifted(text, key, +1);
}

QString Dekoduj(const QString& scrambled, const QString& key) {
    return shifted(scrambled, key, -1);
}

// Sealing

bool makeInstallationKey() {
    startSodium();
    const QString file = resolvePath(installationKeyFile);
    // An existing key is left alone, since whatever was sealed under it could not be opened with a
    // new one.
    if (fileExists(file))
        return false;
    KeyBytes key;
    randombytes_buf(key.data(), key.size());
    QByteArray text = QByteArray(reinterpret_cast<const char*>(key.data()), key.size()).toBase64() + '\n';
    sodium_memzero(key.data(), key.size());
    const auto forget = qScopeGuard([&] { sodium_memzero(text.data(), text.size()); });

    // Made readable by its owner alone before anything is in it; an administrator may give a group of the
    // program's users the right to read it.
    QFile made(file);
    // NewOnly makes the opening fail when another process has created the file since the check
    // above, instead of overwriting its key.
    if (!made.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw Error("Klíč instalace " + file + " nelze vytvořit: " + made.errorString());
    if (made.write(text) != text.size() || !made.flush()) {
        // A half-written file would make the next call answer false and each use of the key fail
        // as damaged.
        made.remove();
        throw Error("Klíč instalace " + file + " nelze zapsat: " + made.errorString());
    }
    return true;
}

QString sealSecret(const QString& secret, const QString& place) {
    // An empty secret is stored as empty, without the mark, and needs no key. openSecret() returns
    // empty for it in turn.
    if (secret.isEmpty())
        return {};
    const auto key = keyFor("uložit", place);
    const QByteArray plain = secret.toUtf8(), bound = place.toUtf8();
    // The nonce comes first, then the ciphertext with its tag. A secret of 5 bytes takes 24 + 5 +
    // 16 = 45 bytes, 60 characters in Base64 after the mark.
    QByteArray sealed(nonceSize + plain.size() + tagSize, '\0');
    // A fresh nonce for each sealing, because using one twice under the same key would break the
    // encryption. Sealing a secret again therefore gives another text.
    randombytes_buf(bytesOf(sealed), nonceSize);
    // The place is authenticated but not stored. A text sealed for SMTPHESLO and copied to
    // PROXYPWD does not open there.
    crypto_aead_xchacha20poly1305_ietf_encrypt(bytesOf(sealed) + nonceSize, nullptr, bytesOf(plain),
                                               plain.size(), bytesOf(bound), bound.size(), nullptr,
                                               bytesOf(sealed), key->bytes.data());
    return mark + QString::fromLatin1(sealed.toBase64(QByteArray::OmitTrailingEquals));
}

// Looks at the mark alone and does not skip leading blanks, so callers trim first, as openSecret()
// does.
bool isSealed(QStringView stored) {
    return stored.startsWith(mark);
}

QString openSecret(const QString& sealed, const QString& place) {
    const QString text = sealed.trimmed();
    if (text.isEmpty())
        return {};
    // Unsealed text is refused rather than returned as if it were the secret.
    if (!isSealed(text))
        throw Error(refused(place, "není zapečetěné"));
    const auto key = keyFor("otevřít", place);
    const QByteArray bytes = QByteArray::fromBase64(text.mid(mark.size()).toLatin1()), bound = place.toUtf8();
    // Keeps the size computed below from going negative. Exactly 40 bytes pass and hold an empty
    // secret.
    if (bytes.size() < nonceSize + tagSize)
        throw Error(refused(place, "je zkrácené"));
    QByteArray plain(bytes.size() - nonceSize - tagSize, '\0');
    const auto forget = qScopeGuard([&] { sodium_memzero(plain.data(), plain.size()); });
    // The tag covers the ciphertext and the place, so a wrong key, a changed byte or another place
    // all end in the same error, and nothing decrypted is returned.
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(
            bytesOf(plain), nullptr, nullptr, bytesOf(bytes) + nonceSize, bytes.size() - nonceSize,
            bytesOf(bound), bound.size(), bytesOf(bytes), key->bytes.data()) != 0)
        throw Error(refused(place, "bylo zapečetěno jiným klíčem nebo změněno"));
    // The guard wipes the decrypted bytes once this copy is made; the returned text is the
    // caller's to keep short-lived.
    return QString::fromUtf8(plain);
}

} // namespace tavelorn
