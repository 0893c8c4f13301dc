// A payment item that names the document it pays asks for no advance when its invoice is saved; the item
// beside it that names none asks for its own.

#include "handles/skuchb.h"
#include "payment_items_fixture.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

struct AdvancesOfNamedPayments : PaymentItemsFixture {
    QStringList advances() {
        QStringList amounts;
        for (const Record& advance : documents("ZP01"))
            amounts << advance[sypohb::fdevcastka].toString(2);
        return amounts;
    }
};

// An issued invoice to ALFA has one line of the payment work item, 1 000 without VAT, that names in
// "Hrazený doklad" the earlier invoice of ALFA that it pays (on an invoice a payment line must name one).
// Saved, it asks for no advance: ZP01 stays without documents.
TEST_F(AdvancesOfNamedPayments, AnItemThatNamesItsDocumentAsksForNone) {
    ASSERT_NO_FATAL_FAILURE(logInWithPaymentItemsOf("FV"));
    const DocumentNumber paid = books->write("FV", {{"A1", -1, 1500}});

    user.choose("Prodej", "Faktury vydané").click("Nový doklad");
    user.page("Plátce").type("prkod", "ALFA");
    user.click("Vlož").type("kod", "UHRADA_DOKLADU").press("TAB");
    user.click("bsaldo").pick("modul", "FV").type("jednno", "01").type("cislodokl", paid.text().mid(4));
    user.click("Vyber");
    user.type("mnoz", "1").type("djcena", "1000").press("TAB").click("Ulož").click("Skončit");
    user.click("Uložit");
    user.sees("Doklad byl uložen").click("Zrušit");

    std::vector<Record> invoices = openHeaders(books->unit("FV")).startingWith(Prefix{"FV01"}).records();
    ASSERT_EQ(invoices.size(), 2u) << "the paid invoice and the new one";
    const DocumentNumber invoice = invoices.back()[sypohb::doklad];
    ASSERT_EQ(books->lines(invoice).size(), 1u);
    EXPECT_EQ(books->lines(invoice).at(0)[skuchb::saldo], paid) << "the line names what it pays";
    EXPECT_THAT(advances(), testing::IsEmpty());
}

} // namespace
} // namespace tavelorn
