#include "handles/skjelo.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

using AutomaticNoteHeaders = BooksTest;

// By hand: an issued invoice of 2 × 300 at location 03 "Sklad Brno", delivered at once. Its delivery note
// copies the invoice's header, but stands at 03 under that name, on the issue side for stock and books, dated
// on the working day, made by the user, and carries no amount, no payment, no symbol and no holder of its
// own.
TEST_F(AutomaticNoteHeaders, StandAtTheirLocationWithNothingOfTheInvoicesMoney) {
    books.addLocation("03", {{skjelo::loknazev, "Sklad Brno"}});
    books.write("FP", {{"A1", 5, 100, "03"}});
    books.changeUnit("FV", {{syjedn::dlvyd, true}});
    const DocumentNumber invoice = books.write("FV", {{"A1", 2, 300, "03"}});
    ASSERT_TRUE(books.lastSave().ok());
    ASSERT_EQ(books.lastSave().deliveryNotes.size(), 1u);
    ASSERT_NE(books.header(invoice)[sypohb::castka], 0_d);
    const Record note = books.header(books.lastSave().deliveryNotes.front());

    EXPECT_EQ(note[sypohb::zlokace], "03");
    EXPECT_EQ(note[sypohb::znazev], "Sklad Brno");
    EXPECT_FALSE(note[sypohb::skstr]);
    EXPECT_FALSE(note[sypohb::ucstr]);
    EXPECT_EQ(note[sypohb::prkod], books.header(invoice)[sypohb::prkod]);
    EXPECT_EQ(note[sypohb::phdat], session().gdatum);
    EXPECT_EQ(note[sypohb::vystdat], session().gdatum);
    EXPECT_EQ(note[sypohb::zadaval], session().gaktjmeno);
    for (const auto& amount : {sypohb::castka, sypohb::devcastka, sypohb::uhraz, sypohb::pouzit})
        EXPECT_EQ(note[amount], 0_d) << amount.name().toStdString();
    for (const auto& text : {sypohb::vsymbol, sypohb::ajmeno, sypohb::opravil})
        EXPECT_EQ(note[text], "") << text.name().toStdString();
    EXPECT_TRUE(note[sypohb::exdoklad].isEmpty());
    EXPECT_EQ(books.stock("A1", "03"), 3_d);
}

} // namespace
} // namespace tavelorn
