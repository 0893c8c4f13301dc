// The transfer of an order's payment onto an invoice, worked by hand from what the two documents hold.
#include "order_invoice.h"

#include "core/context/session.h"
#include "documents/framework/document_opening.h"
#include "documents/framework/document_save.h"
#include "documents/framework/item_operations.h"
#include "documents/framework/item_save.h"
#include "documents/posting/payment_transfer.h"
#include "handles/card_fields.h"
#include "handles/skcisl.h"
#include "handles/skuchb.h"
#include "handles/syerlg.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/sztypy.h"
#include "platform/formula/registry.h"
#include "pricing/amounts/vat.h"
#include "pricing/card.h"
#include "pricing/lines/line_amounts.h"
#include "pricing/terms.h"
#include "support/books_test.h"
#include "trade/invoices/issued_invoice.h"
#include "trade/module.h"

namespace tavelorn {
namespace {

class PaymentTransferEdges : public BooksTest {
protected:
    PaymentTransferEdges() { books.addWork("W", {{skcisl::dphprod, "N0"}}); }

    void transfer(const DocumentNumber& from, const DocumentNumber& to, const QString& unit = "01",
                  const QString& module = "UP") {
        PrevodUhrad(firm.database(), module, unit, from, to);
    }
    std::vector<Record> transfers() {
        return openHeaders(books.unit("UP")).startingWith(Prefix{"UP01"}).records();
    }
    /// "ULOZENI 1" for each row of the firm's error log.
    QStringList logged() {
        QStringList found;
        Cursor log = books.unit("FV").open(syerlg::table);
        for (const Record& row : log.all())
            found << row[syerlg::skupina].trimmed() + " " + QString::number(row[syerlg::cislo]);
        return found;
    }
};

// By hand: 500 paid on an order of 1 000, an invoice of 300 dated 5.3. The transfer of 9.3 takes 300, in the
// home currency 300 × 500 ÷ 500 = 300, at the order's own ratio 500 ÷ 500 = 1.
TEST_F(PaymentTransferEdges, TheTransferDocumentNamesBothEndsAndCarriesTheAmountBothWays) {
    const DocumentNumber order = books.write("OP", {{"W", 1, 1000}});
    books.pay(order, {.amount = 500});
    books.on(Date(2026, 3, 5));
    const DocumentNumber invoice = books.write("FV", {{"W", 1, 300}});
    books.on(Date(2026, 3, 9));
    transfer(order, invoice);

    ASSERT_EQ(transfers().size(), 1u);
    const Record made = transfers()[0];
    const Record source = books.header(order);
    EXPECT_EQ(made[sypohb::odoklad], order);
    EXPECT_EQ(made[sypohb::fdoklad].trimmed(), invoice.text());
    EXPECT_EQ(made[sypohb::popis], "Automatický převod platby z objednávky");
    EXPECT_EQ(made[sypohb::vystdat], Date(2026, 3, 9));
    EXPECT_EQ(made[sypohb::phdat], Date(2026, 3, 5));
    EXPECT_EQ(made[sypohb::mena], "Kč");
    EXPECT_EQ(made[sypohb::ucstr], source[sypohb::ucstr]);
    EXPECT_EQ(made[sypohb::prkod], "ALFA");
    EXPECT_EQ(made[sypohb::kurzmn], 1_d);
    EXPECT_EQ(made[sypohb::zadaval], session().gaktjmeno);
    EXPECT_EQ(made[sypohb::zodpoved], session().gaktjmeno);
    for (const Field<Decimal> amount : {sypohb::devcastka, sypohb::devpouzit, sypohb::devuhraz,
                                        sypohb::castka, sypohb::uhraz, sypohb::pouzit})
        EXPECT_EQ(made[amount], 300_d) << amount.name().toStdString();
    expectPostings(made[sypohb::doklad],
                   {"E Dr 324 300.00 {" + order.text() + "}", "E Cr 311 300.00 {" + invoice.text() + "}"});
    EXPECT_EQ(books.openRest(invoice), 0_d);
    EXPECT_EQ(books.header(order)[sypohb::devpouzit], 300_d);
}

// By hand: 500 of an order of 1 000 carried onto an invoice of 800; after 200 more are paid on the order, a
// second run carries those 200 alone and leaves 100 of the invoice open.
TEST_F(PaymentTransferEdges, ASecondRunCarriesOnlyWhatWasPaidSince) {
    const DocumentNumber order = books.write("OP", {{"W", 1, 1000}});
    books.pay(order, {.amount = 500});
    const DocumentNumber invoice = books.write("FV", {{"W", 1, 800}});
    transfer(order, invoice);
    books.pay(order, {.amount = 200});
    transfer(order, invoice);
    ASSERT_EQ(transfers().size(), 2u);
    EXPECT_EQ(transfers()[1][sypohb::devcastka], 200_d);
    EXPECT_EQ(books.openRest(invoice), 100_d);
    EXPECT_EQ(books.header(order)[sypohb::devpouzit], 700_d);
}

// By hand: 100 € paid at 25 on an order are 2 500 Kč; an invoice of 1 000 Kč takes 1 000 Kč of them, which
// is 1 000 × 100 ÷ 2 500 = 40 € drawn from the order.
TEST_F(PaymentTransferEdges, AnOrderInEurosPaysAnInvoiceInCrownsByItsOwnRatio) {
    books.addRate("EUR", Date(2026, 3, 1), 25);
    const DocumentNumber order = books.write("OP", {{"W", 1, 200}}, {.currency = "EUR", .rate = 25});
    books.pay(order, {.amount = 100});
    const DocumentNumber invoice = books.write("FV", {{"W", 1, 1000}});
    transfer(order, invoice);
    ASSERT_EQ(transfers().size(), 1u);
    const Record made = transfers()[0];
    EXPECT_EQ(made[sypohb::mena], "EUR");
    EXPECT_EQ(made[sypohb::devcastka], 40_d);
    EXPECT_EQ(made[sypohb::devpouzit], 40_d);
    EXPECT_EQ(made[sypohb::devuhraz], 1000_d);
    EXPECT_EQ(made[sypohb::castka], 1000_d);
    expectPostings(made[sypohb::doklad],
                   {"E Dr 324 1000.00 {" + order.text() + "}", "E Cr 311 1000.00 {" + invoice.text() + "}"});
    EXPECT_EQ(books.header(order)[sypohb::devpouzit], 40_d);
    EXPECT_EQ(books.header(order)[sypohb::pouzit], 1000_d);
    EXPECT_EQ(books.openRest(invoice), 0_d);
}

// Each failure goes to the firm's error log, not to the user (the prompter fails on any message), writes
// nothing and leaves the user's current sets as they were.
TEST_F(PaymentTransferEdges, AMissingModuleUnitOrDocumentIsLoggedAndWritesNothing) {
    const DocumentNumber order = books.write("OP", {{"W", 1, 1000}});
    books.pay(order, {.amount = 500});
    const DocumentNumber invoice = books.write("FV", {{"W", 1, 800}});
    const QString documents = session().gdoakt, accounting = session().gucakt;
    const struct {
        const char* module;
        const char* unit;
        DocumentNumber source, target;
        const char* logged;
    } cases[] = {
        {"XX", "01", order, invoice, "SYSTEM 2"},
        {"UP", "09", order, invoice, "SYSTEM 4"},
        {"UP", "01", DocumentNumber("OP", "01", 99), invoice, "ULOZENI 1"},
        {"UP", "01", order, DocumentNumber("FV", "01", 99), "ULOZENI 2"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.logged);
        transfer(each.source, each.target, each.unit, each.module);
        EXPECT_TRUE(logged().contains(each.logged)) << logged().join(", ").toStdString();
        EXPECT_TRUE(transfers().empty());
        EXPECT_EQ(session().gdoakt, documents);
        EXPECT_EQ(session().gucakt, accounting);
    }
    EXPECT_EQ(books.header(order)[sypohb::devpouzit], 0_d);
    EXPECT_EQ(books.openRest(invoice), 800_d);
}

// By hand: a service document whose intervention type has a payment account (324) has no bound of its own, so
// it pays the whole 800 open on an invoice; its own line names no open item.
TEST_F(PaymentTransferEdges, AServiceDocumentWithAPaymentAccountPaysTheWholeInvoice) {
    Cursor modules = openTable(symods::table, "kod");
    ASSERT_TRUE(modules.seek("SZ"));
    modules.update({{symods::typm, "S"}, {symods::uhraz, true}, {symods::uchlav, false}});
    const Unit service = books.unit("SZ");
    service.open(sztypy::table)
        .insert({{sztypy::typ, "ZALOHA"}, {sztypy::popis, "Záloha"}, {sztypy::uhrucet, "324"}});
    const DocumentNumber job = openHeaders(service).insert({{sypohb::mena, "Kč"},
                                                            {sypohb::prkod, "ALFA"},
                                                            {sypohb::fdoklad, "ZALOHA"},
                                                            {sypohb::ucetno, "324"},
                                                            {sypohb::ucstr, true}},
                                                           WriteContext(service))[sypohb::doklad];
    const DocumentNumber invoice = books.write("FV", {{"W", 1, 800}});
    transfer(job, invoice);
    ASSERT_EQ(transfers().size(), 1u);
    EXPECT_EQ(transfers()[0][sypohb::devcastka], 800_d);
    expectPostings(transfers()[0][sypohb::doklad],
                   {"E Dr 324 800.00", "E Cr 311 800.00 {" + invoice.text() + "}"});
    EXPECT_EQ(books.openRest(invoice), 0_d);
}

/// An order's invoice as its window saves it, for one piece of A1 at 100 + 21 % VAT.
class InvoiceSaveTransfers : public PaymentTransferEdges {
protected:
    InvoiceSaveTransfers() { books.write("FP", {{"A1", 10, 100}}); }

    DocumentNumber saveNewInvoice(const DocumentNumber& order) {
        const SavedInvoice invoice = saveInvoiceOfOrder(books.unit("FV"), order);
        EXPECT_TRUE(invoice.itemSaved);
        EXPECT_TRUE(invoice.saved);
        return invoice.number;
    }

    void saveAgain(const DocumentNumber& number) {
        EditedDocument invoice(books.unit("FV"));
        invoice.header() = books.header(number);
        invoice.setNumber(number);
        invoice.loadCopies();
        EXPECT_TRUE(fvdoklad01::invoiceSaving().save(invoice).complete());
    }
};

// By hand: 100 paid on an order of 242 go onto its invoice of 121 at its first save, leaving 21 open. After
// 50 more are paid on the order, a second save carries 21 of them only under PLNYPREVOD.
TEST_F(InvoiceSaveTransfers, ASecondSaveCarriesTheFurtherPaymentOnlyUnderPlnyprevod) {
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right);
        firm.set("PLNYPREVOD", right, {"FV"});
        const DocumentNumber order = books.write("OP", {{"A1", 2, 100}});
        books.pay(order, {.amount = 100});
        const DocumentNumber invoice = saveNewInvoice(order);
        ASSERT_EQ(books.openRest(invoice), 21_d);
        books.pay(order, {.amount = 50});
        saveAgain(invoice);
        EXPECT_EQ(books.openRest(invoice), right ? 0_d : 21_d);
        EXPECT_EQ(books.header(order)[sypohb::devpouzit], right ? 121_d : 100_d);
    }
}

// The invoice unit's UVNO names the unit of payment transfers that its save writes into.
TEST_F(InvoiceSaveTransfers, TheInvoicesUnitNamesTheUnitOfTheTransfer) {
    books.addUnit("UP", "02", "Převody úhrad 2");
    books.changeUnit("FV", {{syjedn::uvmodul, "UP"}, {syjedn::uvno, "02"}});
    const DocumentNumber order = books.write("OP", {{"A1", 2, 100}});
    books.pay(order, {.amount = 100});
    saveNewInvoice(order);
    EXPECT_TRUE(transfers().empty()) << "none in UP 01";
    const std::vector<Record> second =
        openHeaders(Unit(firm.database(), "UP", "02")).startingWith(Prefix{"UP02"}).records();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0][sypohb::devcastka], 100_d);
}

} // namespace
} // namespace tavelorn
