/*
 * Marks due documents in the window behind the register's Import and checks the payment orders
 * saved when it closes. The window tests write their documents through books, open the choice with
 * chooseDue(), mark rows by clicking and read the result back with orders(). The documents have to
 * be written before the window opens, because its rows are filled at that moment. One test needs
 * no window and checks how a text is split into module codes.
 */
#include "due_documents_desk.h"

#include "bank/orders/due_documents.h"
#include "documents/saving/item_kind.h"
#include "handles/skcisl.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"
#include "support/bookkeeper.h"
#include "support/temporary_folder.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// An accountant who makes the payment orders of BP01 from what is due, through the register's Import, in a
/// firm with received invoices, an issued order and a claim to pay.
class DueDocuments : public DueDocumentsDesk {
protected:
    /// Opens the choice from the register's Import, which asks for no file.
    User& chooseDue() {
        // After a first round the register is still open, so Import alone is clicked; the menu is
        // used when the register is not there yet.
        if (user.windows().contains("Bankovní příkazy"))
            return user.click("Import");
        return user.choose("Finance", "Bankovní příkazy").click("Import");
    }
};

// A quoted list loses its quotes and comma, so "FP", "ZV" gives FP and ZV. A text with an
// expression in it comes back as one entry, quotes and brackets included. An empty text gives the
// four default codes.
TEST(DueModules, AreTheQuotedCodesOfTheListOrTheDefaultOnes) {
    EXPECT_EQ(dueModules(R"("FP", "ZV")"), (QStringList{"FP", "ZV"}));
    EXPECT_EQ(dueModules(R"("FP"+FOPEN("x"))"), QStringList{R"("FP"+FOPEN("x"))"})
        << "split, never evaluated";
    EXPECT_EQ(dueModules(""), (QStringList{"FP", "OV", "RE", "ZV"}));
}

// Nine documents are written and four are offered. The other five each have one reason to be left
// out: priority 0, paid in full, cancelled, owed in euros, or of the module FV.
TEST_F(DueDocuments, WhatIsChosenIsPaidByOneOrderEachAndNeverOfferedAgain) {
    const DocumentNumber partlyPaid = due(
        "FP", 1000, Date(2026, 3, 20), 1,
        {{sypohb::vsymbol, "1001"}, {sypohb::cucet2, Decimal(123456789)}, {sypohb::cucet3, Decimal(100)}});
    // Leaves 1000 - 400 = 600 open, the amount that the window offers and the order pays.
    books->pay(partlyPaid, {.amount = 400});
    const DocumentNumber soon = due("FP", 500, Date(2026, 3, 10), 1, {{sypohb::vsymbol, "1002"}});
    const DocumentNumber sameDay = due("FP", 70, Date(2026, 3, 10), 2, {{sypohb::vsymbol, "1003"}});
    due("FP", 300, Date(2026, 3, 5), 0); // no priority: never offered
    books->pay(due("FP", 200, Date(2026, 3, 4)));
    const DocumentNumber undated = due("FP", 90, Date(), 1, {{sypohb::vsymbol, "1004"}});
    books->cancel(due("FP", 120, Date(2026, 3, 7))); // its number in lower case is no module's
    // The unit pays in crowns; an order of the unit's currency for the euros owed would pay too little.
    books->write("FP", {{"W", 1, 50}},
                 {.currency = "EUR",
                  .rate = 25,
                  .fields = {{sypohb::spldat, Date(2026, 3, 8)}, {sypohb::priorita, 1}}});
    books->write("FV", {{"W", 1, 800}}, {.fields = {{sypohb::priorita, 1}}}); // not a module to pay

    chooseDue();
    EXPECT_EQ(user.title(), "Bankovní příkazy");
    EXPECT_EQ(user.column("polozky", "Doklad"),
              (QStringList{undated.text(), soon.text(), sameDay.text(), partlyPaid.text()}))
        << "by due date, those of one day as they stand in the table, one without a date first";
    EXPECT_EQ(user.column("polozky", "K úhradě"), (QStringList{"90,00", "500,00", "70,00", "600,00"}));

    user.pick("polozky", soon.text());
    // The button's text follows the row under the cursor, Vybrat when it is unmarked and Nevybrat
    // when it is marked, so it serves as the check of a mark.
    EXPECT_EQ(user.text("vyber"), "Vybrat");
    user.click("vyber");
    EXPECT_EQ(user.text("vyber"), "Nevybrat");
    // Marked second, yet its order is expected first below: saving does not follow the order of
    // marking or the due dates.
    user.pick("polozky", partlyPaid.text()).click("vyber");
    user.type("spldat", "12.03.2026").click("Pokračovat");

    const std::vector<Record> made = orders();
    ASSERT_EQ(made.size(), 2u);
    const Date chosen(2026, 3, 12);
    struct Expected {
        DocumentNumber paid;
        Decimal amount;
        Date dueDate;
    };
    // Saved as the documents stand in their table.
    const Expected expected[] = {{partlyPaid, 600, Date(2026, 3, 20)}, {soon, 500, Date(2026, 3, 10)}};
    for (std::size_t i = 0; i < made.size(); ++i) {
        const Record& order = made[i];
        const Expected& paid = expected[i];
        EXPECT_EQ(order[sypohb::odoklad], paid.paid);
        EXPECT_EQ(order[sypohb::devcastka], paid.amount);
        EXPECT_EQ(order[sypohb::vystdat], chosen);
        EXPECT_EQ(order[sypohb::phdat], chosen);
        EXPECT_EQ(order[sypohb::spldat], paid.dueDate) << "the order keeps the document's due date";
        EXPECT_EQ(order[sypohb::ucel], "321");
        EXPECT_EQ(order[sypohb::ucetno], "261100");
        EXPECT_EQ(order[sypohb::vsymbol], books->header(paid.paid)[sypohb::vsymbol]);
        const DocumentNumber number = order[sypohb::doklad];
        // For the first order, 600 is credited to 261100 under the order's own number and 600
        // debited to 321 under the invoice's number, after which the invoice has nothing left
        // open.
        EXPECT_THAT(books->postings(number),
                    testing::UnorderedElementsAre(
                        "A Cr 261100 " + paid.amount.toString(2) + " {" + number.text() + "}",
                        "Z Dr 321 " + paid.amount.toString(2) + " {" + paid.paid.text() + "}"));
        EXPECT_EQ(books->openRest(paid.paid), 0_d);
    }
    EXPECT_EQ(made[0][sypohb::cucet2], 123456789_d);
    EXPECT_EQ(made[0][sypohb::cucet3], 100_d);

    // The next day's run offers only what the first left unpaid.
    chooseDue();
    EXPECT_EQ(user.column("polozky", "Doklad"), (QStringList{undated.text(), sameDay.text()}));
    user.click("Pokračovat");
    EXPECT_EQ(orders().size(), 2u) << "nothing marked, nothing saved";
}

TEST_F(DueDocuments, MarkingAllAndNoneLeavesTheCursorWhereItWas) {
    due("FP", 100, Date(2026, 3, 3));
    due("OV", 100, Date(2026, 3, 4), 1, {{sypohb::fdevcastka, 250}});
    // Row 1 is the document due on 4 March, the later of the two, so a cursor thrown back to the
    // top would show.
    chooseDue().pickRow("polozky", 1).click("Vybrat vše");
    EXPECT_EQ(user.text("vyber"), "Nevybrat");
    user.click("Zrušit výběr");
    EXPECT_EQ(user.currentRow("polozky"), 1);
    EXPECT_EQ(user.text("vyber"), "Vybrat");
    // Esc saves orders for marked rows just as Pokračovat does, so the empty result also proves
    // that Zrušit výběr cleared both marks.
    user.press("ESCAPE");
    EXPECT_TRUE(orders().empty());
}

TEST_F(DueDocuments, AnOrderIsOfferedWhatWasRequestedLessWhatWasPaid) {
    // The document is worth 1000 but requests 250, and nothing is paid yet, so 250 - 0 = 250 is
    // offered.
    const DocumentNumber order = due("OV", 1000, Date(2026, 3, 9), 1, {{sypohb::fdevcastka, 250}});
    chooseDue();
    EXPECT_EQ(user.column("polozky", "Doklad"), QStringList{order.text()});
    EXPECT_EQ(user.column("polozky", "K úhradě"), QStringList{"250,00"});
    user.click("Pokračovat");
}

TEST_F(DueDocuments, AnEmptyListSaysSoWhenMarked) {
    chooseDue();
    EXPECT_TRUE(user.rows("polozky").empty());
    // Marking one row and marking all both answer with the message on an empty list, and each
    // message is closed with OK before the next click.
    user.click("Vybrat").sees("Seznam neobsahuje žádnou položku").click("OK");
    user.click("Vybrat vše").sees("Seznam neobsahuje žádnou položku").click("OK");
    user.click("Pokračovat");
    EXPECT_TRUE(orders().empty());
}

} // namespace
} // namespace tavelorn
