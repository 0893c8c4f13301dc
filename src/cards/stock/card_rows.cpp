/*
 * Lays out and checks the rows by which the windows derived from CardIssueWindow issue cards. The
 * fields are bound to the CardRow that the window's row(index) returns, and takeCode is left to
 * the window, so the row's stock must be filled there before a quantity is checked against it.
 */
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
    // The suffix is the index, not the number shown to the user: index 0 gives "lokace", index 2
    // gives "lokace2".
    const QString suffix = index == 0 ? QString() : QString::number(index);
    return {"lokace" + suffix, "karty" + suffix, "vyber" + suffix,
            "stavk" + suffix,  "mkarty" + suffix, "zak" + suffix};
}

Items cardLocations(const Unit& unit) {
    Cursor rows = unit.open(skjelo::table, "lokace");
    rows.setTest([](const Record& row) {
        return row[skjelo::uzzamek].trimmed().isEmpty() && row[skjelo::exsoubor].trimmed().isEmpty();
    });
    return Items::of(rows, {skjelo::lokace, skjelo::loknazev});
}

int cardQuantityRefusal(const CardRow& row) {
    if (row.mkarty < 0)
        return negativeRefusal;
    // A zero quantity passes even where stavk is negative: with stavk -5, the plain comparison 0 >
    // -5 would refuse an empty row.
    if (!row.mkarty.isZero() && row.mkarty > row.stavk)
        return beyondStockRefusal;
    return 0;
}

Row CardIssueWindow::cardRow(int index, const QString& caption) {
    CardRow& shown = row(index);
    const CardRowNames names = cardRowNames(index);
    return Row{
        caption,
        field<ComboBox>(names.lokace, shown.lokace).items([this] { return cardLocations(unit()); }).width(22),
        field(names.karty, shown.karty).upper().length(15).width(16).valid([this, index] {
            return takeCode(index);
        }),
        button(names.vyber, "...", [this, index] { pickCards(index, "Číselník zásob"); }).withoutValidation(),
        field(names.stavk, shown.stavk).mask(quantityMask).width(10).readOnly(true),
        field(names.mkarty, shown.mkarty).mask(quantityMask).width(10).valid([this, index] {
            return checkQuantity(index);
        }),
    };
}

void CardIssueWindow::pickCards(int index, const QString& caption) {
    Control& code = control(cardRowNames(index).karty);
    code.setFocus();
    showStockItems(unit(), code, {.caption = caption, .filter = cardItems, .location = row(index).lokace});
}

Verdict CardIssueWindow::checkQuantity(int index) {
    // This compares with the stavk read when the code was taken, so a save has to read the stock
    // again.
    if (const int refusal = cardQuantityRefusal(row(index))) {
        stop(refusal);
        return false;
    }
    return true;
}

} // namespace tavelorn
