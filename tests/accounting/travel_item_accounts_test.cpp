// A travel order's item whose expense account or VAT code is gone by the time the order is saved: that item
// is not written and the save logs why, while the header and the other items are written.

#include "accounting/travel/travel_order_saving.h"
#include "handles/syerlg.h"
#include "handles/uccppl.h"
#include "handles/uccpri.h"
#include "handles/uctype.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

struct TravelItemAccounts : BooksTest {
    Unit unit = books.unit("CP");

    EditedDocument order() {
        EditedDocument doc(unit);
        doc.newCopies();
        doc.header()
            .set(uccpri::prno, unit.partnerUnit())
            .set(uccpri::prkod, "ALFA")
            .set(uccpri::mena, "Kč")
            .set(uccpri::kurzmn, 1)
            .set(uccpri::vystdat, Date(2026, 3, 2))
            .set(uccpri::phdat, Date(2026, 3, 2));
        return doc;
    }
    void item(EditedDocument& doc, const QString& account, Decimal amount, const QString& vatCode = {}) {
        Record row = doc.items().newRecord();
        row.set(uccppl::cislouc, doc.nextItemKey())
            .set(uccppl::typ, "JI")
            .set(uccppl::mena, "Kč")
            .set(uccppl::kurzmn, 1)
            .set(uccppl::dcena, amount)
            .set(uccppl::cena, amount)
            .set(uccppl::dphkod, vatCode)
            .set(uccppl::protiucet, account);
        doc.addItem(row);
    }
    QStringList written(const DocumentNumber& number) {
        QStringList amounts;
        for (const Record& row : unit.open(uccppl::table, "cislouc").startingWith(number))
            amounts << row[uccppl::protiucet] + " " + row[uccppl::dcena].toString(2);
        return amounts;
    }
    int logged(const DocumentNumber& number) {
        int found = 0;
        for (const Record& row : openTable(syerlg::table).all())
            if (row[syerlg::skupina].trimmed() == "ULOZ" && row[syerlg::cislo] == 10 &&
                row[syerlg::ident].trimmed() == number.text())
                ++found;
        return found;
    }
};

// Another login removes the account 518901 from the chart while the order is open; the parking of 120 on
// 512 is written, the 80 on the removed account is not, and the save logs ULOZ 10 against the order.
TEST_F(TravelItemAccounts, AnItemWhoseAccountWasRemovedMeanwhileIsNotWritten) {
    Cursor chart = unit.open(uctype::table, "ucetno");
    chart.insert({{uctype::ucetno, "518901"}, {uctype::popis, "Parkovné"}, {uctype::md, true}});
    EditedDocument doc = order();
    item(doc, "512", 120);
    item(doc, "518901", 80);
    ASSERT_TRUE(chart.seek("518901"));
    chart.remove();
    user.expect("518901"); // the errors of the save, told once it ends
    travelOrderSaving().save(doc);
    ASSERT_FALSE(doc.number().isEmpty());
    Cursor headers = unit.open(uccpri::table, "doklad");
    EXPECT_TRUE(headers.seek(doc.number())) << "the header is written";
    EXPECT_EQ(written(doc.number()), QStringList{"512 120.00"});
    EXPECT_EQ(logged(doc.number()), 1);
}

// An item with a VAT code that the list lacks is not written either.
TEST_F(TravelItemAccounts, AnItemWithAnUnknownVatCodeIsNotWritten) {
    EditedDocument doc = order();
    item(doc, "512", 120);
    item(doc, "512", 60, "QQ9");
    user.expect("QQ9");
    travelOrderSaving().save(doc);
    EXPECT_EQ(written(doc.number()), QStringList{"512 120.00"});
    EXPECT_EQ(logged(doc.number()), 1);
}

} // namespace
} // namespace tavelorn
