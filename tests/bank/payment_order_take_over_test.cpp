// A document taken over into a new payment order, as the routine that pays a document at once and the copy of
// an order do it, and the second layout, which keeps the base's filling, checks and postings.

#include "handles/ucbank.h"
#include "payment_order_desk.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"

namespace tavelorn {
namespace {

// Starts payment orders from an existing document in two ways: takeOver() opens a new order with
// the document as its source and leaves the window open for its boxes to be read, while
// payAtOnce() calls the registered routine, which saves by itself when it finds something to pay.
// Because of that, tests of the routine look at lastOrder(), the postings and the open rest.
// Headers, rates and unit fields must be changed before the take-over, as the order is filled from
// them when it opens. Setting wdno to 2 on the BP unit selects the second layout.
struct OrderTakeOver : PaymentOrderDesk {
    User& takeOver(const DocumentNumber& document) {
        // The side is read from the source's header, so the new order opens on the same side as
        // the document it takes over. Both values are captured by copy and do not depend on the
        // caller's reference.
        const bool side = books.header(document)[sypohb::ucstr];
        return user.start(
            [document, side] { openNewDocument("BP", "01", {.receipt = side, .source = document}); });
    }
    User& payAtOnce(const DocumentNumber& document) {
        return user.start([document] {
            // The paid document's unit is made current before the call, as if the user stood in
            // it; the order's unit goes to the routine only as the text BP01.
            makeCurrent(Unit(session().firm(), document.module(), document.unit()));
            registry().call("UHRAD_PLATBU", {document.text(), QString("BP01")});
        });
    }
    // Writes header fields directly, past the window and its checks. The document must already
    // exist, since the update needs a row to stand on.
    void change(const DocumentNumber& document, const Changes& fields) {
        Cursor headers = books.unitOf(document).open(sypohb::table, "doklad");
        ASSERT_TRUE(headers.seek(document));
        headers.update(fields);
    }
};

TEST_F(OrderTakeOver, PaidAtOnceTheOrderKeepsTheSymbolAndIsAPaymentOfTheInvoice) {
    // Both fields are set as traps: the external number must not reach the order, and the empty
    // constant symbol must give way to the unit's.
    change(invoice, {{sypohb::exdoklad, DocumentNumber("FP0220260007")}, {sypohb::ksymbol, QString("")}});
    // The received invoice's actions pay it at once.
    user.start([this] { openDocument(invoice); }).click("Akce").choose("Bankovní příkaz");
    // Nobody clicked Uložit: the message comes from the action's own save.
    user.sees("Doklad byl uložen").click("OK");
    const DocumentNumber order = lastOrder();
    const Record header = books.header(order);
    EXPECT_EQ(header[sypohb::vsymbol], "2026015");
    EXPECT_EQ(header[sypohb::ksymbol], "0308") << "the unit's constant symbol";
    EXPECT_EQ(header[sypohb::popis], "Úhrada dokladu " + invoice.text());
    EXPECT_TRUE(DocumentNumber(header[sypohb::exdoklad]).isEmpty());
    // The 321 line names the invoice and not the order, which ties the payment to the invoice and
    // brings its rest to 0.
    EXPECT_EQ(books.postings(order), (QStringList{"A Cr 261100 1210.00 {" + order.text() + "}",
                                                  "H Dr 321 1210.00 {" + invoice.text() + "}"}));
    EXPECT_EQ(books.openRest(invoice), 0_d);
}

TEST_F(OrderTakeOver, AnInvoiceInAnotherCurrencyThanTheAccountsGivesNothingToPay) {
    // The day's rate of 25 differs from the invoice's 24,50 so that the amount below shows which
    // one was used.
    books.addRate("EUR", Date(2026, 3, 2), 25);
    books.changeUnit("BP", {{syjedn::mena, QString("USD")}});
    const DocumentNumber foreign = books.write(
        "FP", {{"W", 1, 100}}, {.currency = "EUR", .rate = 24.5_d, .fields = {{sypohb::priorita, 1}}});
    payAtOnce(foreign);
    // An empty number means that no order is stored at all.
    EXPECT_EQ(lastOrder(), DocumentNumber()) << "released without a save";
    EXPECT_EQ(books.openRest(foreign), 121_d);
    books.changeUnit("BP", {{syjedn::mena, QString("Kč")}});

    // In the accounting currency it pays the home rest, at the rate of crowns.
    takeOver(foreign);
    // 121 × 24,50 = 2 964,50; the day's rate would give 3 025,00.
    EXPECT_EQ(user.text("devcastka"), "2 964,50");
    EXPECT_EQ(user.text("mena"), "Kč");
    user.closeWindow().sees("").click("OK");
}

TEST_F(OrderTakeOver, AnOrderOffersWhatWasAskedForLessWhatWasPaid) {
    const DocumentNumber order = books.write("OV", {{"W", 1, 2000}});
    // With tax the order comes to 2 420, of which 1 000 is asked for and 400 paid. Only 1 000 −
    // 400 gives 600; the unpaid part of the whole would be 2 020.
    change(order, {{sypohb::fdevcastka, 1000_d}});
    books.pay(order, {.amount = 400});
    takeOver(order);
    EXPECT_EQ(user.text("devcastka"), "600,00");
    user.closeWindow().sees("").click("OK");
}

TEST_F(OrderTakeOver, AForeignBankOpensTheForeignPage) {
    firm.unit("BP")
        .open(ucbank::table)
        .insert({{ucbank::bakod, QString("DEUT")},
                 {ucbank::nazev, QString("Deutsche Bank")},
                 {ucbank::baident, QString("DEUTDEFF")},
                 {ucbank::butyp, 2}});
    // The invoice holds just the bank's code. The name and identifier checked below come from the
    // row inserted above, which must exist before the take-over.
    change(invoice, {{sypohb::bakod, QString("DEUT")}});
    takeOver(invoice);
    EXPECT_EQ(user.text("lident"), "Zahraničí");
    EXPECT_TRUE(user.isVisible("prnazev"));
    EXPECT_EQ(user.text("prnazev"), "Deutsche Bank");
    EXPECT_EQ(user.text("donazev"), "DEUTDEFF");
    user.closeWindow().sees("").click("OK");
}

TEST_F(OrderTakeOver, ACopyKeepsTheAmountPartnerAndBank) {
    payAtOnce(invoice).sees("Doklad byl uložen").click("OK");
    const DocumentNumber original = lastOrder();
    change(original, {{sypohb::prnazev, QString("Komerční banka")}, {sypohb::lident, 2}});
    user.start([original] {
        // The variable is lent only while this object lives, so it has to be declared before the
        // document opens and in the same block.
        const Scope lent{{"_kopie_dokladu", QString("ANO")}};
        openNewDocument("BP", "01", {.source = original});
    });
    // The original has already paid the invoice in full, so 1 210,00 comes from the copied order
    // and not from an open rest.
    EXPECT_EQ(user.text("devcastka"), "1 210,00");
    EXPECT_EQ(user.text("prkod"), "ALFA");
    EXPECT_EQ(user.text("prnazev"), "Komerční banka");
    EXPECT_EQ(user.text("lident"), "Zahraničí");
    EXPECT_EQ(user.text("odoklad"), invoice.text()) << "the copying routine empties it";
    user.closeWindow().sees("").click("OK");
}

TEST_F(OrderTakeOver, TheSecondLayoutKeepsTheBasesPostingsAndChecks) {
    books.changeUnit("BP", {{syjedn::wdno, 2}});
    newOrder();
    EXPECT_EQ(user.text("zustatek"), "6 050,00");
    choose("FP", invoice);
    EXPECT_EQ(user.text("devcastka"), "1 210,00");
    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    const DocumentNumber order = lastOrder();
    // The bank line is the same as in the first layout, but the payment line is marked Z where
    // that one writes H.
    EXPECT_EQ(books.postings(order), (QStringList{"A Cr 261100 1210.00 {" + order.text() + "}",
                                                  "Z Dr 321 1210.00 {" + invoice.text() + "}"}));
    EXPECT_EQ(books.openRest(invoice), 0_d);

    // A plain payment needs the partner that the base requires, and the pay-at-once routine finds nothing
    // to pay in the base's take-over.
    newOrder().pick("ucel", "518").press("TAB").type("devcastka", "50").press("TAB");
    user.click("Uložit").sees("Vyplňte partnera").click("OK");
    user.closeWindow().sees("").click("OK");
    // A new invoice with 121 open: the routine stores no order although there is something unpaid.
    const DocumentNumber other = received(100);
    payAtOnce(other);
    // The last order is still the one saved above, so nothing was added.
    EXPECT_EQ(lastOrder(), order);
}

TEST_F(OrderTakeOver, TheSecondLayoutOffersOnlyModulesOnTheOrdersSide) {
    for (const int layout : {1, 2}) {
        books.changeUnit("BP", {{syjedn::wdno, layout}});
        newOrder();
        if (layout == 2) {
            EXPECT_THROW(user.pick("omodul", "FV"), UserFailure);
        } else {
            user.pick("omodul", "FV");
            EXPECT_THROW(user.pick("omodul", "BP"), UserFailure) << "the first layout pays no orders";
        }
        // FP is on offer in both layouts, and choosing it after a refused pick shows that the
        // window still works.
        user.pick("omodul", "FP").closeWindow().sees("").click("OK");
    }
}

TEST_F(OrderTakeOver, InTheSecondLayoutOnlyUcelucetPostsTheAccountOfAPlainPayment) {
    books.changeUnit("BP", {{syjedn::wdno, 2}});
    for (const bool granted : {false, true}) {
        firm.set("UCELUCET", granted, {"BP"});
        // The partner is filled in because the second layout refuses a plain payment without one.
        newOrder().pick("ucel", "518").press("TAB").type("prkod", "ALFA").press("TAB");
        user.type("devcastka", "50").press("TAB").click("Uložit").sees("Doklad byl uložen").click("OK");
        const DocumentNumber order = lastOrder();
        if (granted) {
            EXPECT_EQ(books.postings(order),
                      (QStringList{"A Cr 261100 50.00 {" + order.text() + "}", "Z Dr 518 50.00"}));
            // With the right the save has posted both lines, so there is no message to answer and
            // no line to add.
            continue;
        }
        // Without the right the save succeeds but a second message reports the entry as
        // unbalanced. Cancelling it keeps the order with its bank line alone.
        user.sees("není vyrovnané").click("Zrušit");
        EXPECT_EQ(books.postings(order), QStringList{"A Cr 261100 50.00 {" + order.text() + "}"});
        // The accountant posts the counter line by hand.
        books.unit("BP")
            .open(uckohb::table)
            .insert({{uckohb::doklad, order},
                     {uckohb::pricina, "Z"},
                     {uckohb::ucetno, "518"},
                     {uckohb::ucstr, true},
                     {uckohb::datum, Date(2026, 3, 2)},
                     {uckohb::dmena, "Kč"},
                     {uckohb::castka, 50_d},
                     {uckohb::dcastka, 50_d}},
                    WriteContext(books.unit("BP")));
    }
}

} // namespace
} // namespace tavelorn
