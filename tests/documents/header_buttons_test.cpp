/*
 * Calls the functions behind the header's buttons without a window: the phrase that opens the
 * register lock, the transport charge and the item that pays another document. The charge and the
 * payment work on a document being edited, and their results are read from its items, its totals
 * or the item record passed in. Documents to be paid are written to the books first, after a
 * purchase that puts their goods in stock.
 */
#include "documents/fields/header/document_buttons.h"
#include "handles/obprtn.h"
#include "handles/skdopr.h"
#include "handles/skuchb.h"
#include "header_test_support.h"
#include "platform/files/files.h"

namespace tavelorn {
namespace {

class DocumentButtons : public HeaderTest {};

TEST_F(DocumentButtons, TheRegisterLockPhraseIsASettingKeptAsAHash) {
    EXPECT_FALSE(registerLockOpens("")) << "without the setting nothing opens the lock";
    EXPECT_FALSE(registerLockOpens("ZAMKNOUT"));

    const QString setting = registerLockSetting("zamknout");
    EXPECT_FALSE(setting.contains("ZAMKNOUT")) << "the phrase is not stored as it is";
    // The two calls above already found no setting, so the answer has to follow the file as it is
    // now and not what was read before.
    writeText("tavelorn.ini", "<ZAMEKHESLO>" + setting + "</ZAMEKHESLO>");
    const struct {
        QString typed;
        bool opens;
    } cases[] = {{"ZAMKNOUT", true}, {"zamknout", true}, {"ZAMKNOUTxyz", true},
                 {"ZAMKNOU", false}, {"", false},        {"JINEHESL", false}};
    for (const auto& c : cases)
        EXPECT_EQ(registerLockOpens(c.typed), c.opens) << c.typed.toStdString();
}

TEST_F(DocumentButtons, TheTransportChargeIsOneItemCountedOnce) {
    books.addWork("DOPR");
    // This row ties the transport kind PPL to the work DOPR, which is charged; NIC has no such row
    // and therefore adds no item.
    books.unit("FV")
        .open(skdopr::table)
        .insert({{skdopr::doprava, "PPL"}, {skdopr::kod, "DOPR"}, {skdopr::dopravne, true}});
    books.addPartner("DALEKO", {{obprtn::okm, 40}});
    EditedDocument invoice = newDocument("FV");
    invoice.newCopies();
    invoice.header().set(sypohb::doprava, "NIC").set(sypohb::prkod, "ALFA");
    EXPECT_FALSE(chargeTransport(invoice, {})) << "a transport kind without a row charges nothing";

    invoice.header().set(sypohb::doprava, "PPL");
    ASSERT_TRUE(chargeTransport(invoice, {}));
    // The second call must find the item of the first: a second row would make the count 2, and a
    // price added twice would part the total from the sum of the items.
    ASSERT_TRUE(chargeTransport(invoice, {}));
    EXPECT_EQ(invoice.items().all().count(), 1);
    invoice.items().top();
    EXPECT_EQ(invoice.items()[skuchb::mnoz], 1_d) << "a partner without distance pays for one";
    const Decimal once = invoice.totals.doklcena;
    EXPECT_EQ(once, invoice.items().all().sum(skuchb::dcena));

    // The charge follows the partner's distance: okm 40 turns the quantity of the item from 1 to
    // 40, and the document's total has to move with it.
    invoice.header().set(sypohb::prkod, "DALEKO");
    ASSERT_TRUE(chargeTransport(invoice, {}));
    invoice.items().top();
    EXPECT_EQ(invoice.items()[skuchb::mnoz], 40_d);
    EXPECT_EQ(invoice.totals.doklcena, invoice.items().all().sum(skuchb::dcena));
}

TEST_F(DocumentButtons, AnItemThatPaysADocument) {
    books.write("FP", {{"A1", 5, 100}});
    const DocumentNumber sold = books.write("FV", {{"A1", 1, 100}});
    EditedDocument payment = newDocument("FV");
    payment.newCopies();
    Record item = payment.items().newRecord();
    item.set(skuchb::typ, "NE").set(skuchb::dphkod, "N0");
    ASSERT_TRUE(payFromItem(payment, item, sold));
    EXPECT_EQ(item[skuchb::saldo], sold);
    EXPECT_EQ(item[skuchb::popis], "Úhrada dokladu " + sold.text());
    // The price of the paying item is the amount in the sold document's devcastka, so the two are
    // compared directly instead of with a fixed number.
    EXPECT_EQ(item[skuchb::djcena], books.header(sold)[sypohb::devcastka]);

    Record described = payment.items().newRecord();
    described.set(skuchb::popis, "Moje úhrada").set(skuchb::dphkod, "N0");
    payFromItem(payment, described, sold);
    EXPECT_EQ(described[skuchb::popis], "Moje úhrada") << "a typed description stays";
}

// An invoice of 100.00 + 21 % on the other accounting side is paid by −1 × 121.00, the item on the other
// stock side; a credit note of 50.00 + 21 % there leaves −60.50, which turns both signs: 1 × 60.50 on the
// header's own.
TEST_F(DocumentButtons, AnItemThatPaysADocumentOfTheOtherSideTakesItsSigns) {
    books.write("FP", {{"A1", 5, 100}});
    const DocumentNumber sold = books.write("FV", {{"A1", 1, 100}});
    const DocumentNumber credited =
        books.write("FV", {{.kod = "A1", .mnoz = 1, .price = 50, .receipt = true}});
    EditedDocument payment = newDocument("FP");
    // Both paid invoices have ucstr true, as the loop asserts, so false here puts the payment on
    // the other side. On the same side the cases would not test the turning of signs.
    payment.header().set(sypohb::ucstr, false);
    payment.newCopies();

    const struct {
        DocumentNumber paid;
        Decimal mnoz, djcena;
        bool skstr;
    } cases[] = {{sold, -1, 121, true}, {credited, 1, 60.5_d, false}};
    for (const auto& c : cases) {
        ASSERT_TRUE(books.header(c.paid)[sypohb::ucstr]) << "an issued invoice is on the debit side";
        Record item = payment.items().newRecord();
        // Each item starts with quantity 1, so the −1 expected for the sold invoice must come from
        // payFromItem. For the credit note the two turns cancel out and 1 is expected again.
        item.set(skuchb::typ, "NE").set(skuchb::dphkod, "N0").set(skuchb::mnoz, 1);
        ASSERT_TRUE(payFromItem(payment, item, c.paid));
        EXPECT_EQ(item[skuchb::mnoz], c.mnoz) << c.paid.text().toStdString();
        EXPECT_EQ(item[skuchb::djcena], c.djcena) << c.paid.text().toStdString();
        EXPECT_EQ(item[skuchb::skstr], c.skstr) << c.paid.text().toStdString();
    }
}

} // namespace
} // namespace tavelorn
