#pragma once

#include "handles/skcsci.h"
#include "handles/skdjed.h"
#include "handles/syjedn.h"
#include "support/bookkeeper.h"

namespace tavelorn {

/// Goods A1 at 100 without VAT from the first of the year, a hundred in stock, sold by the piece and in boxes
/// of 12, by the issued invoices of a domestic unit from location 01.
inline void sellBoxedGoods(Bookkeeper& books) {
    books.on(Date(2026, 3, 2));
    books.addItem("A1");
    books.write("FP", {{"A1", 100, 50}});
    const Unit unit = books.unit("FV");
    unit.open(skcsci::table)
        .insert({{price_list_fields::kod, "A1"},
                 {price_list_fields::platiod, Date(2026, 1, 1)},
                 {price_list_fields::cena1, 100}});
    unit.open(skdjed::table).insert({{skdjed::kod, "A1"}, {skdjed::mjedn, "KRT"}, {skdjed::dmnoz, 12}});
    Cursor units = openTable(syjedn::table, "jednno");
    units.seek("FV", "01");
    units.update(Record(units.record()).set(syjedn::kodp, "TUZ"));
    session().gsklokace = "01";
}

} // namespace tavelorn
