// The payment transfer window as its user meets it: the boxes of both sides and when they open, what the
// window proposes across currencies, the over-payment that its save refuses, and a saved transfer opened
// again, which shows both documents and lets nothing be chosen.

#include "core/messages.h"
#include "handles/symods.h"
#include "payment_order_desk.h"
#include "support/box_widths.h"

namespace tavelorn {
namespace {

/// The text of a message as the user sees it, up to its first blank to be filled.
QString told(const QString& group, int number) {
    const QString text = messageText(group, number);
    const QString head = text.section('%', 0, 0).trimmed();
    return head.isEmpty() ? text : head;
}

struct TransferWindow : PaymentOrderDesk {
    TransferWindow() {
        // A received order of 2 000 + 21 % on which 1 000 came in, and an issued invoice of 500 + 21 %.
        order = books.write("OP", {{"W", 1, 2000}});
        books.pay(order, {.amount = 1000});
        sold = books.write("FV", {{"W", 1, 500}});
    }
    User& newTransfer() {
        return user.start([] { openNewDocument("UP", "01"); });
    }
    User& chooseBoth(const DocumentNumber& paying, const DocumentNumber& paid) {
        user.pick("omodul", paying.module()).press("TAB").type("ocislodokl", numberOf(paying)).press("TAB");
        return user.pick("fmodul", paid.module())
            .press("TAB")
            .type("fcislodokl", numberOf(paid))
            .press("TAB");
    }
    std::vector<Record> transfers() {
        return openHeaders(firm.unit("UP")).startingWith(Prefix{"UP01"}).records();
    }
    DocumentNumber order, sold;
};

TEST_F(TransferWindow, ItsBoxesOpenSideBySideAndTakeTheirWidths) {
    newTransfer();
    for (const char* caption : {"Platba", "Hrazeno", "ID dokladu", "K použití", "Zbývá uhradit", "Převedeno",
                                "Datum uskutečnění", "Komentář"})
        user.sees(caption);
    EXPECT_FALSE(user.isEnabled("fmodul")) << "the paid side waits for the paying document";
    EXPECT_FALSE(user.isEnabled("oprkod")) << "the partner waits for a module";

    // Only modules of invoices, orders, advances and service on the transfer's own side are offered.
    for (const char* other : {"FP", "OV", "BP", "BA"})
        EXPECT_THROW(user.pick("omodul", other), UserFailure) << other;
    user.pick("omodul", "FV").pick("omodul", "ZP").pick("omodul", "OP").press("TAB");
    EXPECT_EQ(user.text("ojednno"), "01") << "the module's current unit";
    EXPECT_TRUE(user.isEnabled("oprkod"));
    expectBoxesTakeTheirWidths(user, {{"oprkod", 10, "ABCDEFGHIJ"}, {"popis", 50, QString(50, 'k')}});
    user.type("oprkod", "").press("TAB");

    user.type("ocislodokl", numberOf(order)).press("TAB");
    EXPECT_EQ(user.text("odoklad"), order.text());
    EXPECT_EQ(user.text("odevuhraz"), "1 000,00") << "paid 1 000, none used";
    EXPECT_EQ(user.text("oprkod"), "ALFA") << "the document's partner";
    EXPECT_TRUE(user.isEnabled("fmodul"));
    user.pick("fmodul", "FV").press("TAB").type("fcislodokl", numberOf(sold)).press("TAB");
    EXPECT_EQ(user.text("fdoklad"), sold.text());
    EXPECT_EQ(user.text("fdevuhraz"), "605,00");
    EXPECT_EQ(user.text("devcastka"), "605,00") << "the smaller of 1 000 and 605";
    EXPECT_FALSE(user.isVisible("devuhraz")) << "one currency on both sides";

    // The transfer amount takes nine whole digits.
    user.type("devcastka", "1234567890").press("TAB").sees("Číslo se do pole nevejde.");
    EXPECT_EQ(user.focus(), "devcastka");
    user.type("devcastka", "123456789").press("TAB");
    EXPECT_EQ(user.text("devcastka"), "123 456 789,00");

    user.closeWindow().sees("").click("OK");
    EXPECT_TRUE(transfers().empty());
}

TEST_F(TransferWindow, EmptyingThePayingDocumentClearsItsSide) {
    newTransfer();
    user.pick("omodul", "OP").press("TAB").type("ocislodokl", numberOf(order)).press("TAB");
    EXPECT_EQ(user.text("odoklad"), order.text());
    user.type("ocislodokl", "").press("TAB");
    EXPECT_THAT(user.text("ocislodokl"), testing::AnyOf("", "0")) << "an empty number";
    EXPECT_EQ(user.text("odoklad"), "");
    EXPECT_EQ(user.text("odevuhraz"), "0,00");
    EXPECT_EQ(user.text("oprkod"), "");
    user.closeWindow().sees("").click("OK");
    EXPECT_TRUE(transfers().empty());
}

// More than the invoice still asks for is let into the amount, and the save refuses it as an over-payment of
// the invoice: 800 typed against the 605 open.
TEST_F(TransferWindow, AnAmountAboveWhatThePaidDocumentAsksIsRefusedAtTheSave) {
    newTransfer();
    chooseBoth(order, sold).type("devcastka", "800").press("TAB");
    EXPECT_NE(user.focus(), "devcastka");
    user.click("Uložit").sees(told("UCKONT", 9)).click("OK");
    EXPECT_TRUE(transfers().empty());
    EXPECT_EQ(books.header(order)[sypohb::devpouzit], 0_d);
    EXPECT_EQ(books.openRest(sold), 605_d);
    user.closeWindow().sees("").click("OK");

    // The invoice's unit allows over-payment: the save only warns, and the invoice is paid 195 over.
    books.changeUnit("FV", {{syjedn::preplatek, true}});
    newTransfer();
    chooseBoth(order, sold).type("devcastka", "800").press("TAB");
    user.click("Uložit").sees(told("UCKONT", 8)).click("OK").sees("Doklad byl uložen").click("OK");
    EXPECT_EQ(transfers().size(), 1u);
    EXPECT_EQ(books.header(order)[sypohb::devpouzit], 800_d);
    EXPECT_EQ(books.openRest(sold), -195_d);
}

// An order in euros, 100 € of it received at 25 (2 500 Kč), pays the invoice of 605 Kč: the crowns decide,
// 605; the euros drawn are 605 × 100 / 2 500 = 24,20; the invoice is credited its 605 in its own currency,
// which is shown and may be typed, but never below zero.
TEST_F(TransferWindow, BetweenCurrenciesTheCreditedAmountIsShownAndNeverNegative) {
    books.addRate("EUR", Date(2026, 3, 1), 25);
    const DocumentNumber euros = books.write("OP", {{"W", 1, 100}}, {.currency = "EUR", .rate = 25});
    books.pay(euros, {.amount = 100, .rate = 25});
    newTransfer();
    chooseBoth(euros, sold);
    EXPECT_EQ(user.text("odevuhraz"), "100,00");
    EXPECT_EQ(user.text("devcastka"), "24,20");
    ASSERT_TRUE(user.isVisible("devuhraz"));
    EXPECT_EQ(user.text("devuhraz"), "605,00");
    user.type("devuhraz", "-5").press("TAB").sees(told("DOKLAD", 2)).click("OK");
    EXPECT_EQ(user.focus(), "devuhraz");
    user.type("devuhraz", "605").press("TAB");
    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    ASSERT_EQ(transfers().size(), 1u);
    const Record saved = transfers().front();
    EXPECT_EQ(saved[sypohb::devcastka], 24.20_d);
    EXPECT_EQ(saved[sypohb::devuhraz], 605_d);
    EXPECT_EQ(saved[sypohb::castka], 605_d);
    EXPECT_EQ(books.openRest(sold), 0_d);
    EXPECT_EQ(books.header(euros)[sypohb::devpouzit], 24.20_d);

    // Opened again it shows the credited amount in the invoice's currency.
    const DocumentNumber number = saved[sypohb::doklad];
    user.start([number] { openDocument(number); });
    EXPECT_TRUE(user.isVisible("devuhraz"));
    EXPECT_EQ(user.text("devuhraz"), "605,00");
    EXPECT_EQ(user.text("devcastka"), "24,20");
    user.closeWindow();
}

// A saved transfer of 300 opens on both documents: the order shows what it had, this transfer included
// (700 left + 300), the invoice what it still asks (605 − 300); nothing can be chosen again.
TEST_F(TransferWindow, ASavedTransferShowsBothDocumentsAndLetsNothingBeChosen) {
    newTransfer();
    chooseBoth(order, sold).type("devcastka", "300").press("TAB").type("popis", "Záloha na fakturu");
    user.press("TAB").click("Uložit").sees("Doklad byl uložen").click("OK");
    ASSERT_EQ(transfers().size(), 1u);
    const DocumentNumber saved = transfers().front()[sypohb::doklad];
    EXPECT_EQ(DocumentNumber(transfers().front()[sypohb::odoklad]), order);
    EXPECT_EQ(DocumentNumber(transfers().front()[sypohb::fdoklad]), sold);
    EXPECT_EQ(transfers().front()[sypohb::popis].trimmed(), "Záloha na fakturu");
    // The order's received payment moves onto the invoice: off the order's account, onto the customers'.
    const QString account = books.header(order)[sypohb::ucetno].trimmed();
    EXPECT_THAT(books.postings(saved),
                testing::UnorderedElementsAre("E Dr " + account + " 300.00 {" + order.text() + "}",
                                              "E Cr 311 300.00 {" + sold.text() + "}"));
    EXPECT_EQ(books.header(order)[sypohb::devpouzit], 300_d);
    EXPECT_EQ(books.openRest(sold), 305_d);

    user.start([saved] { openDocument(saved); });
    EXPECT_EQ(user.text("omodul"), "OP");
    EXPECT_EQ(user.text("ojednno"), "01");
    EXPECT_EQ(user.text("ocislodokl"), numberOf(order));
    EXPECT_EQ(user.text("fmodul"), "FV");
    EXPECT_EQ(user.text("fcislodokl"), numberOf(sold));
    EXPECT_EQ(user.text("odevuhraz"), "1 000,00");
    EXPECT_EQ(user.text("fdevuhraz"), "305,00");
    EXPECT_EQ(user.text("devcastka"), "300,00");
    for (const char* choice :
         {"omodul", "ojednno", "oprkod", "ocislodokl", "fmodul", "fjednno", "fprkod", "fcislodokl"})
        EXPECT_TRUE(user.isReadOnly(choice) || !user.isEnabled(choice)) << choice;
    EXPECT_FALSE(user.isVisible("Uložit"));
    user.closeWindow();
}

TEST_F(TransferWindow, BlokplatitHidesAUnitFromEitherSide) {
    for (const bool blocked : {false, true}) {
        SCOPED_TRACE(blocked);
        firm.set("BLOKPLATIT", blocked, {.module = "OP", .unit = "01"});
        newTransfer().pick("omodul", "OP").press("TAB");
        if (blocked)
            EXPECT_THROW(user.pick("ojednno", "01"), UserFailure);
        else
            user.pick("ojednno", "01");
        user.closeWindow().sees("").click("OK");
    }
}

// The module's condition on what may be paid narrows the paid documents and not the paying ones.
TEST_F(TransferWindow, TheModulesConditionNarrowsOnlyThePaidDocuments) {
    for (const char* module : {"OP", "FV"}) {
        Cursor modules = openTable(symods::table, "kod");
        ASSERT_TRUE(modules.seek(QString(module)));
        modules.update({{symods::kontfiltr, QString("devcastka > 100000")}});
    }
    newTransfer();
    user.pick("omodul", "OP").press("TAB").type("ocislodokl", numberOf(order)).press("TAB");
    EXPECT_EQ(user.text("odoklad"), order.text()) << "the paying list takes no condition of its module";
    user.pick("fmodul", "FV").press("TAB").type("fcislodokl", numberOf(sold)).press("TAB");
    if (user.isDroppedDown("fcislodokl"))
        user.press("ESCAPE");
    EXPECT_EQ(user.text("fdoklad"), "");
    EXPECT_EQ(user.text("fdevuhraz"), "0,00");
    user.closeWindow().sees("").click("OK");
}

// A partner typed on the paying side lists only his documents: the order of ALFA is not found for BETA, and
// the number that the list does not hold opens the list, with no message, and keeps the user in the field
// with the number typed, to be mended or emptied.
TEST_F(TransferWindow, ANumberThatIsNotListedOpensTheListAndKeepsTheField) {
    books.addPartner("BETA");
    newTransfer().pick("omodul", "OP").press("TAB").type("oprkod", "BETA").press("TAB");
    user.type("ocislodokl", numberOf(order)).press("TAB");
    EXPECT_EQ(user.text("odoklad"), "") << "the order is ALFA's";
    const bool dropped = user.isDroppedDown("ocislodokl");
    EXPECT_TRUE(dropped);
    if (dropped)
        user.press("ESCAPE");
    EXPECT_EQ(user.focus(), "ocislodokl");
    EXPECT_EQ(user.text("ocislodokl"), numberOf(order));
    user.closeWindow().sees("").click("OK");
}

// Worked by hand: the credit note of the invoice of 605 Kč (−605 Kč, nothing of it used) pays an invoice of
// 100 € at 25. The crowns decide: the smaller of −605 and 2 500 is −605, and the euros credited are −605 ÷ 25
// = −24,20, below zero; a transfer amount typed while the credited amount stands below zero, even the whole
// −605 available, is refused (DOKLAD 2) and keeps the focus.
TEST_F(TransferWindow, AnAmountTypedWhileTheCreditedAmountIsNegativeIsRefused) {
    books.addRate("EUR", Date(2026, 3, 1), 25);
    const DocumentNumber credit = books.credit(sold);
    const DocumentNumber euros = books.write("FV", {{"W", 1, 100}}, {.currency = "EUR", .rate = 25});
    newTransfer();
    chooseBoth(credit, euros);
    user.retype("devcastka", "-605").press("TAB").sees(told("DOKLAD", 2)).click("OK");
    EXPECT_EQ(user.focus(), "devcastka");
}

// The order's 1 000 received is to pay the invoice of 605, which another user cancels before the save. The
// save is told that the paid document is not there (UCKONT 7), finds no paid document (ULOZENI 2) and writes
// nothing: no transfer, and the order has used nothing of what it received.
TEST_F(TransferWindow, APaidDocumentCancelledBeforeTheSaveIsToldAndNothingIsWritten) {
    newTransfer();
    chooseBoth(order, sold);
    ASSERT_TRUE(books.cancel(sold));
    books.changeHeader(sold, {{sypohb::doklad, sold.lowered()}});
    user.click("Uložit").sees(told("UCKONT", 7)).click("OK");
    user.sees(told("ULOZENI", 2)).click("OK");
    EXPECT_TRUE(transfers().empty());
    EXPECT_EQ(books.header(order)[sypohb::devpouzit], 0_d);
}

} // namespace
} // namespace tavelorn
