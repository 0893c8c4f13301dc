#pragma once

#include "platform/values/record.h"

namespace tavelorn {

/// Of a login password, only this many characters count, and their case does not.
constexpr int passwordWidth = 16;

/// What SYLUSK.HESLO holds: a salted Argon2id hash, different each time.
QString hashPassword(const QString& password);
bool passwordMatches(const QString& hash, const QString& password);
/// A HESLO that no password matches.
QString unusablePassword();

/// Scrambles a secret that the program must be able to read back. It only keeps it from a casual glance.
/// A key shorter than two characters means the installation's own (KLIC in tavelorn.ini).
QString Koduj(const QString& text, const QString& key = {});
/// Undoes Koduj().
QString Dekoduj(const QString& scrambled, const QString& key = {});

// A scrambled character may be a blank, which a field could not tell from its own padding. So in a field the
// secret is padded first and scrambled whole; only the empty secret leaves the field blank.

void storeSecret(Record& row, Field<QString> field, const QString& secret);
QString storedSecret(const Record& row, Field<QString> field);

} // namespace tavelorn
