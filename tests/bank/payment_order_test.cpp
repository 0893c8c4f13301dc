// The payment order of the first layout as its user writes it: the document it pays, chosen by module and
// number, what is unpaid of it, the bank's balance, and the pair of lines that its save posts.

#include "payment_order_desk.h"

namespace tavelorn {
namespace {

using PaymentOrder = PaymentOrderDesk;

// The list of documents to pay names its columns, and a click beside it, on the due date, goes where it was
// meant rather than only closing the list, so what is typed next lands there.
TEST_F(PaymentOrder, TheDocumentListNamesItsColumnsAndLetsAClickGoBesideIt) {
    newOrder().pick("omodul", "FP").press("TAB");
    user.tabTo("ocislodokl").press("ALT+DOWN");
    ASSERT_TRUE(user.isDroppedDown("ocislodokl"));
    EXPECT_EQ(user.headers("ocislodokl"), QStringList({"Číslo", "Doklad", "Vystaveno", "Partner", "Částka",
                                                       "Uhrazeno", "Splatnost", "Priorita"}));
    EXPECT_TRUE(user.listStaysInItsWindow("ocislodokl"));
    user.clickBesidePopUp("vystdat");
    EXPECT_FALSE(user.isDroppedDown("ocislodokl"));
    EXPECT_EQ(user.focus(), "vystdat");
}

// Closing the list of documents without choosing one, by a click beside it or by Escape, leaves the number
// as it was, and with it all that choosing or emptying a number would fill or clear: the constant symbol
// typed before, and the amount, stay, whether a document was chosen before or none.
TEST_F(PaymentOrder, ClosingTheDocumentListWithoutAChoiceKeepsWhatTheUserTyped) {
    for (const bool chosen : {false, true}) {
        for (const QString closing : {"click", "ESCAPE"}) {
            SCOPED_TRACE(closing.toStdString() + (chosen ? " after a choice" : ""));
            newOrder();
            if (chosen)
                choose("FP", invoice).type("devcastka", "1000").press("TAB");
            else
                user.pick("omodul", "FP").press("TAB");
            user.type("ksymbol", "0308").press("TAB");
            user.tabTo("ocislodokl").press("ALT+DOWN");
            ASSERT_TRUE(user.isDroppedDown("ocislodokl"));
            if (closing == u"click")
                user.clickBesidePopUp("vystdat");
            else
                user.press(closing);
            EXPECT_FALSE(user.isDroppedDown("ocislodokl"));
            EXPECT_EQ(user.text("ksymbol"), "0308");
            EXPECT_EQ(user.text("devcastka"), chosen ? "1 000,00" : "0,00");
            EXPECT_EQ(user.text("odoklad"), chosen ? invoice.text() : "");
            user.closeWindow().sees("").click("OK");
        }
    }
}

// Every column of the list of documents shows its header and its values whole, the last one too.
TEST_F(PaymentOrder, TheDocumentListShowsEveryColumnWhole) {
    // Numbered as a year's series numbers them.
    Cursor headers = firm.unit("FP").open(sypohb::table, "doklad");
    ASSERT_TRUE(headers.seek(invoice));
    headers.update({{sypohb::cislodokl, 20260015}});
    newOrder().pick("omodul", "FP").press("TAB");
    user.tabTo("ocislodokl").press("ALT+DOWN");
    ASSERT_TRUE(user.isDroppedDown("ocislodokl"));
    ASSERT_EQ(user.rows("ocislodokl").size(), 1u);
    EXPECT_THAT(user.clippedHeaders("ocislodokl"), testing::IsEmpty());
    EXPECT_THAT(user.clippedCells("ocislodokl"), testing::IsEmpty());
    EXPECT_TRUE(user.listStaysInItsWindow("ocislodokl"));
    user.press("ESCAPE").closeWindow().sees("").click("OK");
}

TEST_F(PaymentOrder, PaysAReceivedInvoiceOnceHoweverOftenItIsSaved) {
    newOrder();
    EXPECT_EQ(user.text("zustatek"), "6 050,00");
    choose("FP", invoice);
    EXPECT_EQ(user.text("odoklad"), invoice.text());
    EXPECT_EQ(user.text("odevuhraz"), "1 210,00");
    EXPECT_EQ(user.text("devcastka"), "1 210,00");
    EXPECT_EQ(user.text("vsymbol"), "2026015");
    EXPECT_EQ(user.text("ucel"), "321");

    // More than is open is refused, more than the bank holds is only warned of.
    user.type("devcastka", "1300").press("TAB").sees("zbývá uhradit").click("OK");
    EXPECT_EQ(user.focus(), "devcastka");
    user.type("devcastka", "1210").press("TAB");
    user.click("Uložit").sees("Doklad byl uložen").click("OK");

    const DocumentNumber order = lastOrder();
    const QStringList pair{"A Cr 261100 1210.00 {" + order.text() + "}",
                           "H Dr 321 1210.00 {" + invoice.text() + "}"};
    EXPECT_EQ(books.postings(order), pair);
    EXPECT_EQ(books.openRest(invoice), 0_d);

    for (int save = 0; save < 2; ++save) {
        openOrder(order).click("Opravit").click("Uložit");
        EXPECT_EQ(books.postings(order), pair);
    }
    EXPECT_EQ(books.openRest(invoice), 0_d);
    EXPECT_GT(cancelledLines(order), 0);

    // Ordered in full, the invoice is no longer offered; it is not yet paid, though, until the bank carries
    // out the order, and then it is.
    const QString named = "Doklad " + numberOf(invoice) + " (" + invoice.text() + ")";
    const QString told[] = {named + " uhrazen ještě není, ale celý jeho zbytek už hradí příkaz " +
                                numberOf(order),
                            named + " je už celý uhrazen"};
    for (const QString& message : told) {
        SCOPED_TRACE(message.toStdString());
        newOrder().pick("omodul", "FP").press("TAB").type("ocislodokl", numberOf(invoice)).press("TAB");
        user.sees(message).click("OK");
        EXPECT_EQ(user.focus(), "ocislodokl");
        EXPECT_EQ(user.text("odoklad"), "");
        user.closeWindow().sees("").click("OK");
        if (&message == &told[0])
            books.pay(order);
    }
}

// A typed number that the list does not offer is refused with the reason, so that the user knows what to
// mend.
TEST_F(PaymentOrder, ANumberThatIsNotOfferedIsRefusedWithItsReason) {
    books.addPartner("JINY");
    const DocumentNumber held = received(100, {{sypohb::priorita, 0}});
    const QString supplier = books.header(invoice)[sypohb::prkod];
    struct Case {
        int unitPriority;
        QString partner, number, told;
    };
    const Case cases[] = {
        {0, "", numberOf(held),
         "Doklad " + numberOf(held) + " (" + held.text() +
             ") nemá prioritu úhrady vyšší než 0 (má 0), a proto jej "
             "příkaz nenabízí."},
        {3, "", numberOf(invoice),
         "Doklad " + numberOf(invoice) + " (" + invoice.text() + ") nemá prioritu úhrady vyšší než 2 (má 1)"},
        {0, "", "99999", "Jednotka FP01 nemá doklad číslo 99999."},
        {0, "JINY", numberOf(invoice),
         "Doklad " + numberOf(invoice) + " (" + invoice.text() + ") je dokladem partnera " + supplier +
             ", příkaz však platí partnerovi JINY."},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.told.toStdString());
        books.changeUnit("BP", {{syjedn::priorita, each.unitPriority}});
        newOrder().pick("omodul", "FP").press("TAB");
        if (!each.partner.isEmpty())
            user.type("prkod", each.partner).press("TAB");
        user.type("ocislodokl", each.number).press("TAB").sees(each.told).click("OK");
        EXPECT_EQ(user.focus(), "ocislodokl");
        EXPECT_EQ(user.text("odoklad"), "");
        user.closeWindow().sees("").click("OK");
    }
}

TEST_F(PaymentOrder, AnAmountAboveTheBalanceIsWarnedOfAndSaved) {
    const DocumentNumber large = received(5500);
    newOrder();
    choose("FP", large).type("devcastka", "6655").press("TAB").sees("zůstatek").click("OK");
    user.click("Uložit").sees("zůstatek").click("OK").sees("Doklad byl uložen").click("OK");
    EXPECT_EQ(books.openRest(large), 0_d);
}

TEST_F(PaymentOrder, AConstantSymbolLongerThanTheBankFileCarriesIsRefused) {
    newOrder();
    choose("FP", invoice);
    for (const QString symbol : {"30812", "3A8"}) {
        user.type("ksymbol", symbol).press("TAB").sees("Konstantní symbol má nejvýše 4 číslice.").click("OK");
        EXPECT_EQ(user.focus(), "ksymbol") << symbol.toStdString();
    }
    user.type("ksymbol", "0308").press("TAB");
    EXPECT_NE(user.focus(), "ksymbol");
    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    Cursor headers = firm.unit("BP").open(sypohb::table, "doklad");
    ASSERT_TRUE(headers.seek(lastOrder()));
    EXPECT_EQ(headers[sypohb::ksymbol].trimmed(), "0308");
}

} // namespace
} // namespace tavelorn
