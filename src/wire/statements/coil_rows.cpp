#include "wire/statements/coil_rows.h"

#include "core/messages.h"
#include "wire/statements/material_lists.h"

namespace tavelorn::coilrows {

Items batches(Cursor& rows, const QString& location, const QString& code,
              const std::function<bool(const QString& batch)>& offered) {
    Decimal total;
    Items items = batchList(location, code, total, offered);
    rows.update({Change::named("CDISP", total)});
    return items;
}

void takeBatch(Cursor& rows, ComboBox& combo) {
    const Item* chosen = combo.chosenItem();
    const Decimal left = chosen ? chosen->cell(2).as<Decimal>() : Decimal();
    rows.update(
        {Change::named("KDISP", left), Change::named("REST", chosen ? chosen->cell(1).text() : QString())});
    if (left <= 0)
        Chyba("QVT", 2);
}

void checkWeight(const Record& row) {
    const Decimal weight = row.value("MNOZ").as<Decimal>();
    if (row.value("PROVEDENI").text().trimmed().isEmpty())
        Chyba("QVT", 5);
    else if (weight > row.value("KDISP").as<Decimal>())
        Chyba("QVT", weight > row.value("CDISP").as<Decimal>() ? 301 : 302);
}

} // namespace tavelorn::coilrows
