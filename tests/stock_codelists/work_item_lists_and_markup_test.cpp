// The work item's lists of accounting groups, VAT codes and units, its checks of the group and of the codes
// that may not repeat a work item's code, and the markup of the last price level in the price row's detail.

#include "handles/skkusy.h"
#include "handles/syerhl.h"
#include "handles/ucdphk.h"
#include "handles/uckodz.h"
#include "handles/vkcisl.h"
#include "handles/vkcsci.h"
#include "platform/values/czech.h"
#include "stock_codelists/module.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

struct WorkItemListsAndMarkup : EditorsTest {
    WorkItemListsAndMarkup() : EditorsTest(registerStockCodeLists) {}
    User& addWorkItem() { return user.choose("Číselníky", "Skladové", "Výkony").click("Nový"); }
    /// The text that the message table holds under the group and number.
    static QString message(const QString& group, int number) {
        Cursor messages = openTable(syerhl::table, "skcis");
        return messages.seek(group, number) ? messages[syerhl::popis].trimmed() : QString();
    }
    /// Whether the list offers a row of which a cell is the code.
    bool offers(const QString& combo, const QString& code) {
        for (const QStringList& row : user.rows(combo))
            if (row.contains(code))
                return true;
        return false;
    }
    /// Expects the message, as a box that is answered or as a notice.
    void told(const QString& text) {
        ASSERT_FALSE(text.isEmpty());
        // The table holds each text as a formula, a quoted text here.
        const QString part = QString(text).remove(u'"').left(30);
        if (user.isAsked(part))
            user.click("OK");
        else
            EXPECT_TRUE(user.notices().join(u'\n').contains(part)) << part.toStdString();
    }

    /// The number that the box shows in Czech format.
    Decimal shown(const QString& box) { return czech::parseNumber(user.text(box)).value_or(Decimal(-1)); }

    Cursor items = openTable(vkcisl::table, "kod");
};

// The group list offers the groups marked for work items and not those only for goods; the unit list the
// units marked for work items; both VAT lists every VAT code. What is chosen is stored with the item.
TEST_F(WorkItemListsAndMarkup, TheListsOfferWhatSuitsAWorkItem) {
    openTable(uckodz::table)
        .insert({{uckodz::kodz, "PRACE"},
                 {uckodz::popis, "Práce"},
                 {uckodz::vykon, true},
                 {uckodz::zbozi, false}});
    openTable(uckodz::table)
        .insert({{uckodz::kodz, "MATER"},
                 {uckodz::popis, "Materiál"},
                 {uckodz::vykon, false},
                 {uckodz::zbozi, true}});
    openTable(skkusy::table)
        .insert({{skkusy::mjedn, "hod"},
                 {skkusy::popis, "Hodina"},
                 {skkusy::vykon, true},
                 {skkusy::zbozi, false}});
    openTable(skkusy::table)
        .insert({{skkusy::mjedn, "bal"},
                 {skkusy::popis, "Balík"},
                 {skkusy::vykon, false},
                 {skkusy::zbozi, true}});
    openTable(ucdphk::table)
        .insert({{ucdphk::dphkod, "X15"}, {ucdphk::popis, "Sazba 15"}, {ucdphk::proc, 15}});

    addWorkItem().type("kod", "servis");
    EXPECT_TRUE(offers("kodz", "PRACE"));
    EXPECT_FALSE(offers("kodz", "MATER"));
    EXPECT_TRUE(offers("mjedn", "hod"));
    EXPECT_FALSE(offers("mjedn", "bal"));
    EXPECT_TRUE(offers("dphnak", "X15"));
    EXPECT_TRUE(offers("dphprod", "X15"));
    user.pick("kodz", "PRACE").pick("mjedn", "hod").pick("dphnak", "X15").pick("dphprod", "X15");
    user.click("Přidej");
    ASSERT_TRUE(items.seek("SERVIS"));
    EXPECT_EQ(items[vkcisl::kodz], "PRACE");
    EXPECT_EQ(items[vkcisl::mjedn], "hod");
    EXPECT_EQ(items[vkcisl::dphnak], "X15");
    EXPECT_EQ(items[vkcisl::dphprod], "X15");
}

// An empty code is refused with XXCISL 1. Without a group the save is refused with XXCISL 4 and nothing is
// stored; under BEZKODZ the notice XXCISL 21 is shown and the item is stored without a group.
TEST_F(WorkItemListsAndMarkup, AnItemWithoutAGroupIsStoredOnlyUnderItsSetting) {
    addWorkItem().type("popis", "Bez kódu").click("Přidej");
    told(message("XXCISL", 1));
    user.type("kod", "bezskup").click("Přidej");
    told(message("XXCISL", 4));
    EXPECT_FALSE(items.seek("BEZSKUP"));
    EXPECT_EQ(user.title(), "Definice položky číselníku výkonů") << "the editor stays open";

    firm.set("BEZKODZ", true, {"VK", "CISL"});
    user.click("Přidej");
    told(message("XXCISL", 21));
    ASSERT_TRUE(items.seek("BEZSKUP"));
    EXPECT_EQ(items[vkcisl::kodz], "");
    EXPECT_EQ(items[vkcisl::popis], "Bez kódu");
}

// A bar code or statistical code equal to a work item's code is refused with SKCISL 10 and keeps the focus;
// one that only begins as that code, or is its beginning, is taken.
TEST_F(WorkItemListsAndMarkup, ACodeOfAnotherWorkItemIsNoBarCode) {
    items.insert({{vkcisl::kod, "MONTAZ"}, {vkcisl::kodz, "SLUZBY"}});
    const QString refused = message("SKCISL", 10);
    addWorkItem().type("kod", "novy").pick("kodz", "SLUZBY").page("Jiná specifikace");
    for (const char* box : {"eankod", "jkpov"}) {
        SCOPED_TRACE(box);
        user.type(box, "MONTAZ").press("TAB");
        told(refused);
        EXPECT_EQ(user.focus(), box);
        user.type(box, "MONTA").press("TAB");
        EXPECT_NE(user.focus(), box);
        user.type(box, "MONTAZ1").press("TAB");
        EXPECT_NE(user.focus(), box);
    }
    user.click("Přidej");
    ASSERT_TRUE(items.seek("NOVY"));
    EXPECT_EQ(items[vkcisl::eankod], "MONTAZ1");
    EXPECT_EQ(items[vkcisl::jkpov], "MONTAZ1");
}

// Hand working, item price 80 and a VAT code of 21 %: with no base price a markup of 25 leaves level K at 0;
// with the item's price as base, 50 typed and a markup of 0 keeps 50; a markup of 25 gives 80 × 1,25 = 100;
// with the prices including VAT a markup of 50 gives 120 + 25,20 = 145,20, which is stored.
TEST_F(WorkItemListsAndMarkup, TheLastLevelsMarkupMakesItsPrice) {
    Cursor vat = openTable(ucdphk::table, "dphkod");
    ASSERT_TRUE(vat.seek("T21"));
    ASSERT_EQ(vat[ucdphk::proc], 21_d);
    items.insert(
        {{vkcisl::kod, "MONTAZ"}, {vkcisl::kodz, "SLUZBY"}, {vkcisl::acena, 80}, {vkcisl::dphprod, "T21"}});
    user.choose("Číselníky", "Skladové", "Výkony").pick("polozky", "MONTAZ").click("Opravit");
    user.page("Ceny").click("Nová PC").type("prock", "25").press("TAB");
    EXPECT_EQ(shown("cenak"), 0_d);

    user.click("Číselník").type("cenak", "50").press("TAB").type("prock", "0").press("TAB");
    EXPECT_EQ(shown("cenak"), 50_d) << "a markup of 0 changes nothing";
    user.type("prock", "25").press("TAB");
    EXPECT_EQ(shown("cenak"), 100_d);
    user.check("sdph").type("prock", "50").press("TAB");
    EXPECT_EQ(shown("cenak"), 145.2_d);
    user.click("Ulož").click("Přidej");
    Cursor prices = openTable(vkcsci::table, "kod");
    ASSERT_TRUE(prices.seek("MONTAZ"));
    EXPECT_EQ(prices[vkcsci::cenak], 145.2_d);
}

} // namespace
} // namespace tavelorn
