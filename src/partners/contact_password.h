#pragma once

#include <QString>

namespace tavelorn {

/// The longest password whose sealed form fits OBKONT.HESLO.
constexpr int longestContactPassword = 50;

/// What OBKONT.HESLO holds: the password encrypted under the installation's key (KLIC in tavelorn.ini),
/// differently each time. No password is stored as the empty text. Throws Error for one that is too long.
QString sealPassword(const QString& password);
/// False for a password that an earlier version stored as it was typed.
bool isSealed(const QString& stored);
/// Reads either form. One that was sealed under another key reads as empty.
QString unsealPassword(const QString& stored);

} // namespace tavelorn
