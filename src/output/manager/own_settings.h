#pragma once

#include <QString>

namespace tavelorn {

/// The logged-in user's own setting of the whole system (module SY, no unit, location or code list), as
/// stored; empty when the user has no row of it.
QString ownSetting(const QString& right);
/// Writes it, adding the row when there is none.
void setOwnSetting(const QString& right, const QString& value);

} // namespace tavelorn
