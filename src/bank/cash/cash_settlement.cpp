#include "bank/cash/cash_settlement.h"

#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"

namespace tavelorn {

bool keepsForeignCash(const EditedDocument& document) {
    return document.header()[sypohb::mena] != document.unit().homeCurrency();
}

void referToPostingDate(const EditedDocument& document) {
    const Unit& unit = document.unit();
    const Date posted = document.header()[sypohb::phdat];
    Cursor lines = unit.open(uckohb::table, "doklad");
    GuardedTransaction transaction(unit.firm());
    for (const Record& line : lines.startingWith(document.number())) {
        if (line[uckohb::odkazd] == posted)
            continue;
        Record row = line;
        MainEdit(lines, row.set(uckohb::odkazd, posted), WriteContext(unit));
    }
    transaction.commit();
}

} // namespace tavelorn
