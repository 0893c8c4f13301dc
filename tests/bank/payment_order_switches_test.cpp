// The rights and unit fields that switch a payment order's branches, each set in the firm's data and met as
// the user meets it, and once without it.

#include "handles/obprtn.h"
#include "handles/ucbank.h"
#include "payment_order_desk.h"

namespace tavelorn {
namespace {

// Compares the payment order window with a firm right or unit field set and without it, reading
// the outcome from enabled boxes, box texts, messages and the stored header and postings. Rights
// go in through firm.set and unit fields through books.changeUnit, in both cases before the window
// opens that has to obey them. Where both settings of a right are compared, a loop runs false and
// then true, and the round closes its window and answers the message so that the next starts
// afresh.
struct OrderSwitches : PaymentOrderDesk {
    /// The invoice carries a bank of its own, its supplier's number and another beneficiary's bank.
    void giveInvoiceBankDetails() {
        Cursor headers = books.unitOf(invoice).open(sypohb::table, "doklad");
        // The update writes to the row the cursor stands on, so the seek has to succeed first.
        // ASSERT_TRUE returns without a value, which is why this helper is void.
        ASSERT_TRUE(headers.seek(invoice));
        headers.update({{sypohb::doklno, QString("FA-2026-15")},
                        {sypohb::bakod, QString("0800")},
                        {sypohb::prnazev, QString("Banka na faktuře")}});
    }
};

TEST_F(OrderSwitches, BlokeditKeepsTheBeneficiaryAndTheAmountAsThePaidDocumentGivesThem) {
    for (const bool blocked : {false, true}) {
        firm.set("BLOKEDIT", blocked, {"BP"});
        newOrder();
        choose("FP", invoice);
        for (const char* name : {"cucet2", "vsymbol", "ksymbol", "devcastka"})
            EXPECT_EQ(user.isEnabled(name), !blocked) << name;
        // The account and the paid module stay open in both rounds: the right locks what the
        // document gave, not the choice of what to pay.
        EXPECT_TRUE(user.isEnabled("ucel"));
        EXPECT_TRUE(user.isEnabled("omodul"));
        user.closeWindow().sees("").click("OK");
    }
}

TEST_F(OrderSwitches, BpdlefpTakesTheBankAndReasonWrittenOnThePaidDocument) {
    // The invoice pairs bank code 0800 with a name that is not Česká spořitelna's, so the text in
    // prnazev tells which source filled it.
    giveInvoiceBankDetails();
    for (const bool granted : {false, true}) {
        firm.set("BPDLEFP", granted, {"BP"});
        newOrder();
        choose("FP", invoice).click("Zahraničí");
        EXPECT_EQ(user.text("prnazev"), granted ? "Banka na faktuře" : "Česká spořitelna, a.s.");
        EXPECT_EQ(user.text("popis"), granted ? "FA-2026-15" : "");
        user.closeWindow().sees("").click("OK");
    }
}

TEST_F(OrderSwitches, BlokplatitHidesTheUnitFromTheChoice) {
    for (const bool blocked : {false, true}) {
        // The right belongs to unit 01 of FP, the unit being paid, and not to BP, whose order pays
        // it.
        firm.set("BLOKPLATIT", blocked, {.module = "FP", .unit = "01"});
        newOrder().pick("omodul", "FP").press("TAB");
        // A choice that is not offered throws UserFailure; in the open round the bare pick fails
        // the test by that same exception.
        if (blocked)
            EXPECT_THROW(user.pick("ojednno", "01"), UserFailure);
        else
            user.pick("ojednno", "01");
        user.closeWindow().sees("").click("OK");
    }
}

TEST_F(OrderSwitches, OpakujnovyStartsTheNextOrderWithTheDateSymbolsAndAccount) {
    firm.set("OPAKUJNOVY", true, {"BP"});
    const DocumentNumber second = received(200);
    newOrder();
    choose("FP", invoice).type("vystdat", "05.03.2026").press("TAB").type("ssymbol", "77").press("TAB");
    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    // No newOrder() comes before these checks: the save itself has already started the next order,
    // with the date and symbol carried over and no paid document.
    EXPECT_EQ(user.text("vystdat"), "05.03.2026");
    EXPECT_EQ(user.text("ssymbol"), "77");
    EXPECT_EQ(user.text("odoklad"), "");
    choose("FP", second).click("Uložit").sees("Doklad byl uložen").click("OK");
    // The date was not typed for the second order, so 5 March in its header shows that the carried
    // value is stored and not merely displayed.
    EXPECT_EQ(books.header(lastOrder())[sypohb::phdat], Date(2026, 3, 5));
    EXPECT_EQ(books.openRest(second), 0_d);
    user.closeWindow().sees("").click("OK");
}

TEST_F(OrderSwitches, TheUnitGivesTheSymbolsAndTheBankUnitTheBalance) {
    books.changeUnit("BP", {{syjedn::ksymbol, QString("0558")}, {syjedn::ssymbol, QString("42")}});
    newOrder();
    // Other tests get 0308 from the unit, so 0558 can only come from the change above.
    EXPECT_EQ(user.text("ksymbol"), "0558");
    EXPECT_EQ(user.text("ssymbol"), "42");
    EXPECT_EQ(user.text("zustatek"), "6 050,00");
    user.closeWindow().sees("").click("OK");

    // No statement on the bank unit: nothing is known of the balance, and every amount warns.
    books.changeUnit("BP", {{syjedn::ojednno, QString("02")}});
    newOrder();
    EXPECT_EQ(user.text("zustatek"), "0,00");
    // 100 is far below the earlier 6 050 but above a balance of 0,00, so the warning appears.
    choose("FP", invoice).type("devcastka", "100").press("TAB").sees("zůstatek").click("OK");
    user.closeWindow().sees("").click("OK");
}

TEST_F(OrderSwitches, PreplatekOfThePaidUnitLetsTheInvoiceBeOverpaid) {
    // The field is set on FP, the invoice's unit; the order's own unit stays as it was.
    books.changeUnit("FP", {{syjedn::preplatek, true}});
    newOrder();
    choose("FP", invoice).type("devcastka", "1300").press("TAB").sees("přeplacen").click("OK");
    // The focus has moved on, so the message was a warning; a refused amount would keep it in
    // devcastka.
    EXPECT_NE(user.focus(), "devcastka");
    // The save repeats the warning before it reports success, so the two messages must be answered
    // in this order.
    user.click("Uložit").sees("přeplacen").click("OK").sees("Doklad byl uložen").click("OK");
    // 1 210 − 1 300 = −90: the rest goes below zero and is not cut off at it.
    EXPECT_EQ(books.openRest(invoice), -90_d);
}

TEST_F(OrderSwitches, EditvystdaLetsTheDueDateOfAStoredOrderBeChanged) {
    newOrder();
    choose("FP", invoice).click("Uložit").sees("Doklad byl uložen").click("OK");
    const DocumentNumber order = lastOrder();
    for (const bool granted : {false, true}) {
        firm.set("EDITVYSTDA", granted, {"BP"});
        openOrder(order).click("Opravit");
        EXPECT_EQ(user.isEnabled("vystdat"), granted);
        EXPECT_FALSE(user.isEnabled("omodul")) << "what a stored order pays stays";
        user.closeWindow().sees("").click("OK");
    }
}

TEST_F(OrderSwitches, APlainPaymentNeedsAnAccountAndAnAccountOfAUnitItsDocument) {
    Cursor partners = firm.unit("BP").open(obprtn::table, "partner");
    ASSERT_TRUE(partners.seek("01", "ALFA"));
    partners.update(
        {{obprtn::cucet2, 123456789_d}, {obprtn::cucet3, 800_d}, {obprtn::vsymbol, QString("55")}});

    newOrder().click("Uložit").sees("Vyberte hrazený doklad nebo účet").click("OK");
    // Account 321 opens the unit box, and the save then asks for a document; 518 further down is
    // accepted without one.
    user.pick("ucel", "321").press("TAB");
    EXPECT_TRUE(user.isEnabled("ojednno"));
    user.click("Uložit").sees("Vyberte doklad, který se příkazem hradí").click("OK");

    user.pick("ucel", "518").press("TAB").type("prkod", "NIKDO").press("TAB");
    EXPECT_EQ(user.notice(), "Položka s tímto kódem v číselníku není.");
    EXPECT_THAT(user.title().toStdString(), testing::HasSubstr("Obchodní partneři"));
    // This closes the partner list and not the order, so no question follows and the focus returns
    // to the code.
    user.closeWindow();
    EXPECT_EQ(user.focus(), "prkod");
    user.type("prkod", "ALFA").press("TAB");
    // The account is stored as the number 123456789 and shown padded to ten digits.
    EXPECT_EQ(user.text("cucet2"), "0123456789");
    EXPECT_EQ(user.text("vsymbol"), "55");
    user.type("devcastka", "300").press("TAB").type("popis", "Servis kotle").press("TAB");
    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    const DocumentNumber order = lastOrder();
    // The 518 line carries no document in braces, because a plain payment settles none.
    EXPECT_EQ(books.postings(order),
              (QStringList{"A Cr 261100 300.00 {" + order.text() + "}", "H Dr 518 300.00"}));
    EXPECT_EQ(books.header(order)[sypohb::kurzmn], 1_d);
}

} // namespace
} // namespace tavelorn
