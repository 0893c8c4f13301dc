#pragma once

#include "support/user.h"

namespace tavelorn {

/// The kinds of a route statement's lines, as the operator reads them from the lines' numbers in the grid: a
/// transfer whose digits less the statement's are a multiple of 100000 is a loading ("Nakládka"), of 110000
/// goods brought back ("Vrácení"); "ID01" a machine's line ("Automat"), "ID98" its components ("Součásti"),
/// "ID99" the twin of a VENDO machine's line ("Rozdělení").
inline QStringList lineKinds(User& user) {
    const int statement = user.text("vykaz").toInt();
    QStringList kinds;
    for (const QString& number : user.column("vykazy", "ID dokladu")) {
        const QString kind = number.left(4);
        if (kind == "SP01")
            kinds << ((number.mid(4).toInt() - statement) % 100000 == 0 ? "Nakládka" : "Vrácení");
        else
            kinds << (kind == "ID01"   ? "Automat"
                      : kind == "ID98" ? "Součásti"
                      : kind == "ID99" ? "Rozdělení"
                                       : kind);
    }
    return kinds;
}

} // namespace tavelorn
