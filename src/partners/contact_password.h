#pragma once

#include <QString>

namespace tavelorn {

/// The longest password whose sealed form fits OBKONT.HESLO, in letters of two bytes of UTF-8.
constexpr int longestContactPassword = 50;

/// What OBKONT.HESLO holds: the password sealed under the installation's key (core/access/secrets.h),
/// differently each time. No password is stored as the empty text. Throws Error for one that is too long.
QString sealPassword(const QString& password);
/// Reads it, or what an earlier version stored: the password as typed, or under a key drawn from KLIC. One
/// that the installation's key does not open throws Error.
QString unsealPassword(const QString& stored);

} // namespace tavelorn
