#pragma once

// What a pick list of a wire page offers, as its user sees it when it drops down.

#include "support/user.h"

#include <QStringList>

namespace tavelorn {

/// The rows of the list, each as its columns joined by " / ", the list closed again afterwards.
inline QStringList listedEntries(User& user, const QString& list) {
    user.click(list);
    QStringList entries;
    for (const QStringList& row : user.rows(list))
        entries << row.join(" / ").trimmed();
    user.press("ESC");
    return entries;
}

} // namespace tavelorn
