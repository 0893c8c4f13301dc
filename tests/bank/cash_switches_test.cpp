/*
 * Tries the rights and unit fields that govern the cash desk, most of them in both positions, and
 * reads the effect from window titles, from visible and enabled fields and from the values
 * proposed. Rights go in through firm.set and unit fields through books.changeUnit, in each case
 * before the window they are to affect is opened. Loops run over one set of books, so every pass
 * closes its windows before the next one begins.
 */
#include "cash_desk.h"
#include "documents/framework/document_windows.h"
#include "handles/uckohb.h"

namespace tavelorn {
namespace {

/// The rights and unit fields that decide what the cash desk lets the cashier do, each set in the firm's
/// data and tried both ways.
struct CashSwitches : CashDesk {
    /// A new cash document of the register's first button, closed again after `look`.
    template <class Look>
    auto onNewDocument(Look look) {
        newDocument("Příjem peněz");
        // The look has to return a plain value, such as a bool or a text, because the window it
        // was read from is closed before the caller compares it.
        const auto seen = look(user);
        // The document was never saved, so its closing is confirmed with OK. The second
        // closeWindow takes away the window left behind it, and the next call starts anew.
        user.closeWindow().sees("").click("OK").closeWindow();
        return seen;
    }
};

TEST_F(CashSwitches, ARightOpensItsFieldOfTheNewDocument) {
    struct Case {
        QString right;
        // Each lambda has a type of its own; std::function lets them stand in one array.
        std::function<bool(User&)> opens;
    };
    const Case cases[] = {
        {"ZMENUCSTR", [](User& user) { return user.isEnabled("ucstr"); }},
        {"EDITPHDAT", [](User& user) { return user.isEnabled("phdat"); }},
        {"EDITODOKL", [](User& user) { return user.isEnabled("odoklad"); }},
        {"ZOBRDOKLNO", [](User& user) { return user.isVisible("doklno"); }},
    };
    for (const Case& row : cases) {
        for (const bool granted : {false, true}) {
            firm.set(row.right, granted, {"PO"});
            EXPECT_EQ(onNewDocument(row.opens), granted) << row.right.toStdString() << " " << granted;
        }
    }
}

TEST_F(CashSwitches, WithoutEditPostingDateTheDateOfEntryIsThePostingDate) {
    for (const bool apart : {false, true}) {
        firm.set("EDITPHDAT", apart, {"PO"});
        const QString posted = onNewDocument([](User& user) {
            user.type("vystdat", "01.03.2026").press("TAB");
            return user.text("phdat");
        });
        // The new document is dated 02.03.2026. With the right, the posting date keeps that day
        // when the date of entry goes back to 01.03.2026; without it, the posting date follows.
        EXPECT_EQ(posted, apart ? "02.03.2026" : "01.03.2026") << apart;
    }
}

TEST_F(CashSwitches, EachNewDocumentButtonFollowsItsRight) {
    // Just one of the two rights is granted in each pass, so a button that listened to the other
    // one's right would fail.
    for (const auto& [receipt, payment] : {std::pair{true, false}, {false, true}}) {
        firm.set("INSP", receipt, {"PO"});
        firm.set("INSV", payment, {"PO"});
        openRegister();
        EXPECT_EQ(user.isEnabled("Příjem peněz"), receipt);
        EXPECT_EQ(user.isEnabled("Výdej peněz"), payment);
        user.closeWindow();
    }
}

TEST_F(CashSwitches, ThePostingWindowOfASavedDocumentIsOpenToWhoeverMayPost) {
    // The payment is written through the books, not the window, because the test needs a saved
    // cash document and not the way it came about.
    const DocumentNumber cash = books.pay(books.write("FV", {{"W", 1, 100}}), {.module = "PO"});
    for (const bool mayPost : {false, true}) {
        firm.set("KONTUJ", mayPost, {"PO"});
        user.start([cash] { openDocument(cash); });
        EXPECT_TRUE(user.isVisible("akce"));
        EXPECT_EQ(user.isEnabled("akce"), mayPost);
        if (mayPost) {
            EXPECT_EQ(user.click("akce").title(), "Účtování dokladu : " + cash.text());
            user.closeWindow();
        }
        user.closeWindow();
    }
}

TEST_F(CashSwitches, TheSideOfTheUnitOrOfTheButtonGivesTheDirection) {
    struct Case {
        int stavstr;
        QString button, title;
    };
    // A unit with stavstr 0 makes expenses and one with 1 makes receipts, whichever button is
    // pressed; only 2 leaves the choice to the button. The first two rows press the opposite
    // button on purpose, since a matching one would prove nothing.
    const Case cases[] = {
        {0, "Příjem peněz", "Výdejový doklad : PO01"},
        {1, "Výdej peněz", "Příjmový doklad : PO01"},
        {2, "Příjem peněz", "Příjmový doklad : PO01"},
        {2, "Výdej peněz", "Výdejový doklad : PO01"},
    };
    for (const Case& row : cases) {
        books.changeUnit("PO", {{syjedn::stavstr, row.stavstr}});
        newDocument(row.button);
        EXPECT_EQ(user.title(), row.title) << row.stavstr << " " << row.button.toStdString();
        user.closeWindow().sees("").click("OK").closeWindow();
    }
}

TEST_F(CashSwitches, AForeignCurrencyDeskShowsTheRateAndTheSettlement) {
    // The desk in crowns comes first and the one in euros second, so the two fields are seen both
    // hidden and shown.
    for (const QString currency : {"Kč", "EUR"}) {
        books.changeUnit("PO", {{syjedn::mena, currency}});
        const auto shown = onNewDocument([](User& user) {
            return std::pair{user.isVisible("kurzmn"), user.isVisible("penaliz")};
        });
        EXPECT_EQ(shown.first, currency == "EUR");
        EXPECT_EQ(shown.second, currency == "EUR");
    }
}

TEST_F(CashSwitches, WithRepeatTheWindowStaysOpenWithTheNextDocument) {
    const DocumentNumber sale = books.write("FV", {{"W", 1, 100}});
    for (const bool repeats : {false, true}) {
        firm.set("OPAKUJNOVY", repeats, {"PO"});
        user.start([sale] { openNewDocument("PO", "01", {.receipt = true, .source = sale}); });
        // The full rest is proposed from the source; typing 10 over it keeps the invoice open for
        // the second pass.
        user.type("devcastka", "10").click("Uložit").sees("Doklad byl uložen").click("OK");
        // The titles of new documents contain this text, so the count tells whether a next one was
        // opened after the save.
        EXPECT_EQ(user.windows().filter("doklad : PO01").size(), repeats ? 1 : 0) << repeats;
        if (repeats)
            user.closeWindow().sees("").click("OK");
    }
    // 100 with VAT is 121, and the two passes paid 10 each: 121 - 20 = 101. The follow-up document
    // closed unsaved has paid nothing.
    EXPECT_EQ(books.openRest(sale), 101_d);
}

TEST_F(CashSwitches, AfterAUnitChangeTheButtonsFollowTheRightsOfTheNewUnit) {
    books.addUnit("PO", "02", "Pokladna prodejny");
    // The right is withdrawn for unit 02 alone. The register opens on 01, where the button is
    // still enabled, so the change seen below can come only from switching the unit.
    firm.set("INSV", false, {.module = "PO", .unit = "02"});

    openRegister();
    EXPECT_TRUE(user.isEnabled("Výdej peněz"));
    user.click("Změna aktuální jednotky").choose("02 Pokladna prodejny");
    EXPECT_TRUE(user.isEnabled("Příjem peněz"));
    EXPECT_FALSE(user.isEnabled("Výdej peněz")) << "the new unit's right";
    user.click("Příjem peněz");
    EXPECT_EQ(user.title(), "Příjmový doklad : PO02");
    user.closeWindow().sees("").click("OK");
}

TEST_F(CashSwitches, EitherButtonBringsForwardTheNewDocumentOpenAndAsksNoHookBefore) {
    // A hook before a new document that does not exist would fail loudly, were it called.
    firm.set("PREDNOVYM", QString("NENIFUNKCE"), {"PO"});
    newDocument("Příjem peněz");
    EXPECT_EQ(user.title(), "Příjmový doklad : PO01");
    // The other button is pressed deliberately: if it opened a second document, the title would
    // name an expense and the count below would be 2.
    user.switchTo("PO - Pokladna : 01 Pokladna").click("Výdej peněz");
    EXPECT_EQ(user.title(), "Příjmový doklad : PO01") << "the open one, whatever its direction";
    EXPECT_EQ(user.windows().filter("doklad : PO01").size(), 1);
    user.closeWindow().sees("").click("OK");
}

} // namespace
} // namespace tavelorn
