#include "cards/stock/card_rows.h"

#include "cards/entry/stock_items.h"
#include "handles/skjelo.h"

namespace tavelorn {
namespace {

constexpr int negativeRefusal = 60;
constexpr int beyondStockRefusal = 61;

const QString quantityMask = "9999999";
/// Cards of a job, and those that a customer keeps with the plant.
const QString cardItems = R"(INLIST(ALLTRIM(KOMODITA), "KARTY", "EVIDENCE"))";

} // namespace

CardRowNames cardRowNames(int index) {
    const QString suffix = index == 0 ? QString() : QString::number(index);
    return {"lokace" + suffix, "karty" + suffix, "vyber" + suffix,
            "stavk" + suffix,  "mkarty" + suffix, "zak" + suffix};
}

Row cardRow(const QString& caption, const Unit& unit, CardRow& row, const CardRowNames& names,
            const CardRowHandlers& on) {
    return Row{
        caption,
        field<ComboBox>(names.lokace, row.lokace).items([&unit] { return cardLocations(unit); }).width(22),
        field(names.karty, row.karty).upper().length(15).width(16).validIfModified(on.takeCode),
        button(names.vyber, "...", on.pick).withoutValidation(),
        field(names.stavk, row.stavk).mask(quantityMask).width(10).readOnly(true),
        field(names.mkarty, row.mkarty).mask(quantityMask).width(10).valid(on.checkQuantity),
    };
}

Items cardLocations(const Unit& unit) {
    Cursor rows = unit.open(skjelo::table, "lokace");
    rows.setTest([](const Record& row) {
        return row[skjelo::uzzamek].trimmed().isEmpty() && row[skjelo::exsoubor].trimmed().isEmpty();
    });
    return Items::of(rows, {skjelo::lokace, skjelo::loknazev});
}

void pickCards(const Unit& unit, Control& code, const QString& location, const QString& caption) {
    code.setFocus();
    showStockItems(unit, code, {.caption = caption, .filter = cardItems, .location = location});
}

int cardQuantityRefusal(const CardRow& row) {
    if (row.mkarty < 0)
        return negativeRefusal;
    if (!row.mkarty.isZero() && row.mkarty > row.stavk)
        return beyondStockRefusal;
    return 0;
}

} // namespace tavelorn
