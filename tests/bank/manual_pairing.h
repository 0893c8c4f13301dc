#pragma once

#include "support/user.h"

#include <QStringList>

namespace tavelorn {

/// The amounts of a list of the assignment window in its order: "100,00" for a debit, "-60,00" for a credit.
inline QStringList signedAmounts(User& user, const QString& list) {
    QStringList shown;
    for (const QString& debitAmount : user.column(list, "Má dáti"))
        shown << debitAmount.trimmed();
    const QStringList credits = user.column(list, "Dal");
    for (int row = 0; row < shown.size(); ++row)
        if (shown[row] == "0,00")
            shown[row] = "-" + credits[row].trimmed();
    return shown;
}

} // namespace tavelorn
