// A fixed asset's card as the posting window moves it: the first acquisition dates the card and works out the
// end of its depreciation from its period, and a movement the card cannot bear is refused.

#include "accounting/module.h"
#include "codelists/module.h"
#include "core/messages.h"
#include "core/writes/row_writes.h"
#include "documents/module.h"
#include "documents/posting/posting_window.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/ucmevi.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// An accountant posting on 30 June 2026 on cards of the group MOVITE.
struct AssetCard : testing::Test {
    AssetCard() { books.on(Date(2026, 6, 30)); }

    DocumentNumber newCard(const Changes& fields) {
        Cursor cards = openHeaders(firm.unit("MA"));
        return MainIns(cards,
                       cards.newRecord()
                           .set({{ucmevi::popmaj, "Lis"},
                                 {ucmevi::kodm, "MOVITE"},
                                 {ucmevi::ucetpor, "022"},
                                 {ucmevi::ucetopr, "082"},
                                 {ucmevi::ucetodp, "551"},
                                 {ucmevi::ucetvpro, "541"},
                                 {ucmevi::zpodp, "LIN"},
                                 {ucmevi::typodp, "M"}})
                           .set(fields),
                       WriteContext(firm.unit("MA")))[ucmevi::doklad];
    }
    Record card(const DocumentNumber& number) const {
        Cursor cards = openHeaders(firm.unit("MA"));
        cards.seek(number);
        return cards.record();
    }
    DocumentNumber document() {
        const Unit journal = books.unit("UD");
        return openHeaders(journal).insert({{sypohb::mena, "Kč"}, {sypohb::phdat, Date(2026, 6, 30)}},
                                           WriteContext(journal))[sypohb::doklad];
    }
    /// The posting window of a new document, its line on the card chosen.
    DocumentNumber onCard(const DocumentNumber& number) {
        const DocumentNumber posted = document();
        user.start([=] { KontDokl(posted, ""); });
        user.type("ucetno", "022").press("TAB").type("smodul", "MA").press("TAB").type("sjedn", "01");
        user.press("TAB").type("scislodokl", card(number)[ucmevi::cislodokl].toString(0)).press("TAB");
        return posted;
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerAccounting}};
    Bookkeeper books{firm.database()};
    User user;
};

// The first acquisition of 120,000 on 30 June 2026. The end of depreciation is the in-use date (the card's,
// else the line's) moved by the years, then the months (past December into the next year), then the days;
// no years and no months give none. The tax end follows only under straight-line tax depreciation.
TEST_F(AssetCard, TheFirstAcquisitionDatesTheCardAndEndsItsDepreciationAfterItsPeriod) {
    struct Case {
        Date inUse;
        int years, months, days;
        QString tax;
        Date end, taxEnd;
    };
    const Case cases[] = {
        {Date(2026, 3, 15), 5, 0, 0, "LIN", Date(2031, 3, 15), Date(2031, 3, 15)},
        {Date(2026, 3, 15), 2, 10, 0, "LIN", Date(2029, 1, 15), Date(2029, 1, 15)},
        {Date(), 5, 0, 3, "ZRY", Date(2031, 7, 3), Date()},
        {Date(2026, 3, 15), 0, 0, 10, "LIN", Date(), Date()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.years * 100 + c.months);
        const DocumentNumber number = newCard({{ucmevi::datuved, c.inUse},
                                               {ucmevi::roky, c.years},
                                               {ucmevi::mesice, c.months},
                                               {ucmevi::dny, c.days},
                                               {ucmevi::danzp, c.tax}});
        const DocumentNumber posted = onCard(number);
        EXPECT_EQ(user.text("pricina"), "Pořízení, technické zhodnocení");
        user.type("mdcastka", "120000").click("Kontovat").press("ESC");
        EXPECT_EQ(books.postings(posted), QStringList{"1 Dr 022 120000.00 {" + number.text() + "}"});
        const Record dated = card(number);
        EXPECT_EQ(dated[ucmevi::datpor], Date(2026, 6, 30));
        EXPECT_EQ(dated[ucmevi::doklpor], posted);
        EXPECT_EQ(dated[ucmevi::datuved], c.inUse.isEmpty() ? Date(2026, 6, 30) : c.inUse);
        EXPECT_EQ(dated[ucmevi::datuodp], c.end);
        EXPECT_EQ(dated[ucmevi::datudodp], c.taxEnd);
    }
}

// A card of 100,000 bears no disposal of more than that, and a depreciation typed on it that another user's
// deletion of the card leaves without a card posts nothing.
TEST_F(AssetCard, AMovementTheCardCannotBearIsRefused) {
    const DocumentNumber machine = newCard({{ucmevi::datuved, Date(2026, 1, 1)}, {ucmevi::roky, 4}});
    const DocumentNumber bought = onCard(machine);
    user.type("mdcastka", "100000").click("Kontovat").press("ESC");
    ASSERT_EQ(card(machine)[ucmevi::ucporobr], 100000_d);
    const DocumentNumber sale = onCard(machine);
    user.pick("pricina", "Vyřazení prodejem");
    EXPECT_EQ(user.text("dalcastka"), "100 000,00");
    EXPECT_FALSE(user.isEnabled("Účtovat na Má dáti")) << "a disposal credits the card";
    user.type("dalcastka", "100001").press("TAB").sees(messageText("UCKONT", 37)).click("OK");
    EXPECT_EQ(user.focus(), "dalcastka");
    user.press("ESC");
    if (user.isAsked(""))
        user.click("OK");
    EXPECT_TRUE(books.postings(sale).isEmpty());
    EXPECT_FALSE(books.postings(bought).isEmpty());

    const DocumentNumber depreciation = onCard(machine);
    user.pick("pricina", "Odpisy").type("mdcastka", "1000").press("TAB");
    Cursor cards = openHeaders(firm.unit("MA"));
    ASSERT_TRUE(cards.seek(machine));
    cards.remove();
    user.click("Kontovat").sees(messageText("UCKONT", 36)).click("OK");
    user.press("ESC");
    if (user.isAsked(""))
        user.click("OK");
    EXPECT_TRUE(books.postings(depreciation).isEmpty());
}

// Each cause chosen for a line on the card of 100,000 puts the card's own account on the line and opens only
// the side that the movement takes: a disposal credits the acquisition account with the whole value, the
// depreciation debits its own account, and the acquisition debits 022 again. The paid amount is shown, never
// typed.
TEST_F(AssetCard, EachCauseTakesItsAccountAndItsSide) {
    const DocumentNumber machine = newCard({{ucmevi::datuved, Date(2026, 1, 1)}, {ucmevi::roky, 4}});
    onCard(machine);
    user.type("mdcastka", "100000").click("Kontovat").press("ESC");
    onCard(machine);
    EXPECT_TRUE(user.isVisible("scastka"));
    EXPECT_FALSE(user.isEnabled("scastka"));
    struct Case {
        QString cause, account;
        bool debit;
    };
    const Case cases[] = {
        {"Vyřazení prodejem", "022", false},
        {"Odpisy", "551", true},
        {"Pořízení, technické zhodnocení", "022", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause.toStdString());
        user.pick("pricina", c.cause);
        EXPECT_EQ(user.text("ucetno"), c.account);
        EXPECT_EQ(user.isEnabled("Účtovat na Má dáti"), c.debit);
        EXPECT_EQ(user.isEnabled("Účtovat na Dal"), !c.debit);
        if (!c.debit) {
            EXPECT_EQ(user.text("dalcastka"), "100 000,00");
        }
    }
    user.press("ESC");
    if (user.isAsked(""))
        user.click("OK");
}

} // namespace
} // namespace tavelorn
