/*
 * Builds travel orders in memory, saves them or only checks their header, then compares stored
 * items, an account balance or the returned code. A test takes a header from order(), adds trips
 * with item(), and saves last. Changes to the unit's row stay in force for the rest of that test.
 */
#include "accounting/travel/travel_order_saving.h"
#include "handles/syjedn.h"
#include "handles/uccpn1.h"
#include "handles/uccppl.h"
#include "handles/uccpri.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

struct TravelOrderSave : BooksTest {
    Unit unit = books.unit("CP");

    TravelOrderSave() {
        Cursor abroad = unit.open(uccpn1::table, "zeme");
        abroad.insert({{uccpn1::zeme, "SK"},
                       {uccpn1::datum, Date(2026, 1, 1)},
                       {uccpn1::mena, "EUR"},
                       {uccpn1::nahrada, 48}});
    }

    EditedDocument order(const QString& traveller = "ALFA") {
        EditedDocument doc(unit);
        doc.newCopies();
        doc.header()
            .set(uccpri::prno, unit.partnerUnit())
            .set(uccpri::prkod, traveller)
            .set(uccpri::mena, "Kč")
            .set(uccpri::kurzmn, 1)
            .set(uccpri::vystdat, Date(2026, 3, 2))
            .set(uccpri::phdat, Date(2026, 3, 2));
        return doc;
    }

    // The trip begins and ends on the same day, so its length is the difference of the hours: 6
    // and 10 make 4. The 100 Kč is only a starting price: the first test reads back 16 and 32 EUR
    // after saving.
    void item(EditedDocument& doc, const QString& country, int from, int to) {
        Record row = doc.items().newRecord();
        const Date day(2026, 3, 2);
        row.set(uccppl::cislouc, doc.nextItemKey())
            .set(uccppl::typ, "ST")
            .set(uccppl::zeme, country)
            .set(uccppl::pocdat, day)
            .set(uccppl::pochod, from)
            .set(uccppl::cildat, day)
            .set(uccppl::cilhod, to)
            .set(uccppl::mena, "Kč")
            .set(uccppl::kurzmn, 1)
            .set(uccppl::dcena, 100)
            .set(uccppl::cena, 100)
            .set(uccppl::protiucet, "512");
        doc.addItem(row);
    }

    // A failed ASSERT_TRUE leaves only this helper, so the calling test would run on with the unit
    // unchanged.
    void requireOfUnit(Changes changes) {
        Cursor units = openTable(syjedn::table, "jednno");
        ASSERT_TRUE(units.seek("CP", "01"));
        units.update(changes);
    }
};

TEST_F(TravelOrderSave, OneDayAllowancesAbroadAreWrittenAtTheLeadingCountry) {
    EditedDocument doc = order();
    item(doc, "DE", 6, 10); // no rate of its own, and fewer hours
    item(doc, "SK", 10, 23);
    ASSERT_TRUE(travelOrderSaving().save(doc).complete());

    QStringList stored;
    // Rows come in the order of their item keys, so DE, added first, is expected first.
    for (const Record& row : unit.open(uccppl::table, "cislouc").startingWith(doc.number()))
        stored
            << QString("%1 %2 %3").arg(row[uccppl::zeme], row[uccppl::mena], row[uccppl::dcena].toString());
    EXPECT_EQ(stored, (QStringList{"DE EUR 16", "SK EUR 32"})); // a third and two thirds of 48
    EXPECT_EQ(books.balance("512"), 48); // at the rate 1 of a currency that the list has no rate of
}

TEST_F(TravelOrderSave, AMissingFieldOutweighsATakenNumber) {
    EditedDocument first = order();
    item(first, "", 6, 16);
    ASSERT_TRUE(travelOrderSaving().save(first).complete());

    requireOfUnit({{syjedn::autocislod, true}});
    // Each call builds an order under the number already stored by the first one, and checks it
    // without saving, so no call leaves an order behind for the next.
    const auto refusal = [&](const QString& traveller) {
        EditedDocument doc = order(traveller);
        doc.cislodokladu = first.header()[uccpri::cislodokl];
        doc.header().set(uccpri::cislodokl, doc.cislodokladu);
        return travelOrderHeaderCheck(doc);
    };
    EXPECT_EQ(refusal("ALFA"), 7);
    EXPECT_EQ(refusal(""), 12);
    // The earlier switch stays on and the number is still taken, yet 10 now replaces 7 even with
    // the traveller filled.
    requireOfUnit({{syjedn::povstre, true}});
    EXPECT_EQ(refusal("ALFA"), 10);
}

} // namespace
} // namespace tavelorn
