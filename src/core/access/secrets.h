#pragma once

#include "platform/values/record.h"

namespace tavelorn {

class Cursor;

/// Of a login password, only this many characters count, and their case does not.
constexpr int passwordWidth = 16;

/// What SYLUSK.HESLO holds: a salted Argon2id hash of the password's UTF-8 text, different each time.
QString hashPassword(const QString& password);
/// A hash that an earlier version made of the password's text in code page 1250 opens too, but only with a
/// password that the code page can hold whole: one with other letters never matches a hash of "?" marks.
bool passwordMatches(const QString& hash, const QString& password);
/// The password of the user's own login on a database server: what counts of the typed one.
QString serverPassword(const QString& password);
/// A HESLO that no password matches.
QString unusablePassword();

/// Scrambles a text by adding the key's characters to it: anyone who has a scrambled text and guesses a
/// little of what it hides can read the key off it, so no secret of the program's own is kept so. It stays
/// for the administrators' source files that call it, and for reading what earlier versions kept so. A key
/// shorter than two characters means the installation's own (KLIC in tavelorn.ini).
QString Koduj(const QString& text, const QString& key = {});
/// Undoes Koduj().
QString Dekoduj(const QString& scrambled, const QString& key = {});

// Secrets that the program must read back (the passwords of the mail server, of a certificate that signs PDF
// output, of the exchange server's user, of FTP, of the shop's database, of contacts, of a proxy) are kept sealed:
// encrypted and authenticated under the installation's key, with a random nonce each, so that equal secrets
// look different and none can be read, or changed unseen, without that key. A sealed text is bound to the
// place that it was sealed for (a field's or a setting's name) and opens nowhere else.

/// The installation's key: in the start folder, never in a firm's folder or tables, readable by its owner.
inline const QString installationKeyFile = "tavelorn.key";
/// Makes the key file when the installation has none. True when it made one.
bool makeInstallationKey();

/// Empty for the empty secret.
QString sealSecret(const QString& secret, const QString& place);
/// Whether a stored text has the sealed form, rather than one of an earlier version.
bool isSealed(QStringView stored);
/// The secret of a sealed text. One that the key does not open (another installation's key, a missing or
/// damaged key file, a changed text) throws Error naming the place: it is never taken for the empty secret.
QString openSecret(const QString& sealed, const QString& place);
/// How long a sealed secret of so many bytes of UTF-8 is.
constexpr int sealedLength(int bytes) {
    constexpr int mark = 5, nonce = 24, tag = 16;
    return mark + ((nonce + tag + bytes) * 4 + 2) / 3;
}

/// Seals a secret into a field, whose name is its place. Throws Error when the sealed text does not fit.
void storeSecret(Record& row, Field<QString> field, const QString& secret);
/// The secret of a field: sealed, or scrambled by Koduj as an earlier version kept it.
QString storedSecret(const Record& row, Field<QString> field);
/// The same from the row that `rows` stands on; a scrambled one is sealed anew there, once.
QString takeSecret(Cursor& rows, Field<QString> field);

/// How an earlier version kept a secret of a settings file.
enum class EarlierSetting {
    Scrambled, ///< by Koduj (tcp_comm.ini's Heslo)
    Sealed,    ///< as typed, or encrypted under a key drawn from KLIC ("$sb1$")
};
/// A secret of a settings file such as tavelorn.ini; one kept in its earlier form is sealed anew in the file.
QString settingSecret(const QString& file, const QString& key, EarlierSetting earlier);
void storeSettingSecret(const QString& file, const QString& key, const QString& secret);
/// What an earlier version's "$sb1$" text, or a text that is not sealed at all, holds.
QString earlierSealed(const QString& stored);

} // namespace tavelorn
