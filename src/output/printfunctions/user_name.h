#pragma once

#include <QString>

namespace tavelorn {

/// The name of a user of the current firm as the reader of a printed document should see it: the user's
/// name, or, for the administrator whom the set-up named after the login ("_SPRAVCE"), the name of the
/// template that he stands for ("Správce") (`JMENOUZIVATELE`).
QString JMENOUZIVATELE(const QString& user);

} // namespace tavelorn
