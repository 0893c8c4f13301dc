// What it costs to fill a line for an item code, and that the size of the item list does not show in it.

#include "handles/skcisl.h"
#include "handles/skcsci.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "platform/tables/transaction.h"
#include "pricing/lines/line_filling.h"
#include "support/figures.h"
#include "support/test_firm.h"

using namespace tavelorn;

namespace {

/// Each has a price in force and one to come.
void addItems(const Unit& unit, int from, int to) {
    Cursor cards = unit.open(skcisl::table), prices = unit.open(skcsci::table);
    Transaction transaction(unit.firm());
    for (int item = from; item < to; ++item) {
        const QString code = QString::number(item);
        cards.insert({{skcisl::kod, code}, {skcisl::dphprod, "T21"}, {skcisl::komodita, "KOV"}});
        for (const int month : {1, 7})
            prices.insert(
                {{skcsci::kod, code}, {skcsci::platiod, Date(2026, month, 1)}, {skcsci::cena1, 10}});
    }
    transaction.commit();
}

// Spreads the hundred codes evenly over the list, so that a longer list is searched along its
// whole length: 1,000 items give a step of 10 and codes 0 to 990, 100,000 give a step of 1,000 and
// codes up to 99,000. The division is of whole numbers, so fewer than 100 items would ask for code
// 0 every time.
double millisecondsPerLine(const Unit& unit, int items) {
    constexpr int lines = 100;
    Record header = unit.open(sypohb::table).newRecord();
    // Mid-March lies between the two prices of an item, after January's and before July's.
    header.set({{sypohb::vystdat, Date(2026, 3, 15)}, {sypohb::mena, "Kč"}, {sypohb::prkod, "ALFA"}});
    Record line = unit.open(skuchb::table).newRecord().set(skuchb::typ, "SK");
    const double seconds = bench::seconds([&] {
        for (int each = 0; each < lines; ++each)
            NULUJ(unit, header, line, QString::number(each * (items / lines)));
    });
    // The price of 10 with 21 % added makes 12.1. The line is reused, so this sees the last code
    // filled.
    if (line[skuchb::dcena] != 12.1_d)
        throw Error("The line was not priced.");
    return seconds * 1000 / lines;
}

} // namespace

int main() {
    const TestFirm firm;
    const Unit unit = firm.unit("FV");
    addItems(unit, 0, 1'000);
    const double amongFew = millisecondsPerLine(unit, 1'000);
    // Goes on from 1,000, so that no code is inserted twice.
    addItems(unit, 1'000, 100'000);
    const double amongMany = millisecondsPerLine(unit, 100'000);

    bench::report("pricing.fill_line_ms", amongMany, 4);
    bench::report("pricing.100000_items_to_1000", amongMany / amongFew, 1.5);
    return bench::exitStatus();
}
