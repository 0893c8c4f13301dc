#pragma once

#include "handles/price_list_fields.h"
#include "handles/skcisl.h"
#include "handles/skcsci.h"
#include "handles/syjedn.h"
#include "handles/sypris.h"
#include "support/bookkeeper.h"

namespace tavelorn {

/// Goods A1 at 500 Kč without VAT, ten of them received at 200 Kč, and the issued invoices' partner group
/// given by their unit: what the exchange server and its client both begin with.
inline void stockGoods(Bookkeeper& books) {
    // A client may have the card already, from its server's code lists at login.
    if (!books.unit("SK").open(skcisl::table, "kod").seek("A1"))
        books.addItem("A1");
    books.write("FP", {{"A1", 10, 200}});
    books.unit("FV")
        .open(skcsci::table)
        .insert({{price_list_fields::kod, "A1"},
                 {price_list_fields::platiod, Date(2026, 1, 1)},
                 {price_list_fields::cena1, 500_d}});
    Cursor units = openTable(syjedn::table, "jednno");
    units.seek("FV", "01");
    units.update(Record(units.record()).set(syjedn::kodp, "TUZ"));
}

/// A right of the whole system granted to a user of the installation, as an administrator grants it.
inline void grantSystemRight(const QString& user, const QString& right) {
    openTable("DATA\\SYPRIS00")
        .insert({{sypris::jmeno, user},
                 {sypris::modul, "SY"},
                 {sypris::typ, "L"},
                 {sypris::pravo, right},
                 {sypris::val, ".T."}});
}

/// The rights to exchange through the server (TCPPRACE) and to stop it (TCPSTOP).
inline void grantExchangeRights(const QString& user) {
    for (const QString right : {"TCPPRACE", "TCPSTOP"})
        grantSystemRight(user, right);
}

} // namespace tavelorn
