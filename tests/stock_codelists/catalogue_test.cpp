/*
 * Drives the stock item list's window as a user would, picking rows of a shared catalogue into the
 * firm's own items. The fixture fills the catalogue first, each pick goes through the menus, and
 * the tests then read the item and price tables directly to see what was written.
 */
#include "core/context/session.h"
#include "handles/skcisl.h"
#include "handles/skcsci.h"
#include "handles/skglci.h"
#include "platform/tables/definitions.h"
#include "stock_codelists/module.h"
#include "support/editors_test.h"
#include "support/source_folder.h"

namespace tavelorn {
namespace {

/// A firm that has been given a catalogue of two items.
struct Catalogue : EditorsTest {
    Catalogue() : EditorsTest(registerStockCodeLists) {
        for (const TableTemplate& table : readTableTemplates(sourceFolder() + "/data/tables")) {
            // The table is created under the name that inSet gives for the session's gskakt; the
            // cursor below must open it by that same name.
            if (table.stem == skglci::table.text())
                firm.database().create(table.definition.named(skglci::table.inSet(session().gskakt)));
        }
        Cursor rows = firm.database().open(skglci::table.inSet(session().gskakt), "KOD");
        // The two prices differ, so the 5 expected later can only come from cena1, not from acena.
        rows.insert({{skglci::kod, "SROUB"},
                     {skglci::popis, "ŠROUB M6"},
                     {skglci::acena, 2},
                     {skglci::dphkod, "21"},
                     {skglci::cena1, 5}});
        rows.insert({{skglci::kod, "MATICE"}, {skglci::popis, "MATICE M6"}, {skglci::cena1, 3}});
        firm.set("SKGLCI", true, {"SK", "CISL"});
    }

    // Filters by the first three letters, "ŠRO" for "ŠROUB M6", then picks the row by its full
    // description.
    void pick(const QString& description) {
        user.choose("Číselníky", "Skladové", "Číselník zboží").click("Glob.číselník");
        user.check("bypopisu").type("popis", description.left(3)).press("TAB");
        user.pick("polozky", description).click("Vybrat");
        user.closeWindow();
    }
    // Renders each row as currency|date|price and a cancelled mark; a live row keeps the trailing
    // space, as in "|20260101|3 ".
    QStringList pricesOf(const QString& code) {
        QStringList found;
        for (const Record& row : openTable(skcsci::table, "kod").startingWith(code))
            found << QString("%1|%2|%3 %4")
                         .arg(row[skcsci::mena], row[skcsci::platiod].toKey(), row[skcsci::cena1].toString(),
                              row[skcsci::zruseno] ? "zrušeno" : "");
        return found;
    }

    Cursor items = openTable(skcisl::table, "kod");
    Cursor prices = openTable(skcsci::table, "kod");
};

TEST_F(Catalogue, APickMakesTheItemWithItsPriceOnceAndThenOnlyRenewsThePrice) {
    pick("ŠROUB M6");
    pick("ŠROUB M6");
    ASSERT_TRUE(items.seek("SROUB"));
    EXPECT_EQ(items[skcisl::popis], "ŠROUB M6");
    EXPECT_EQ(items[skcisl::mjedn], "ks");
    EXPECT_EQ(items[skcisl::kodz], "ZBOZI");
    EXPECT_EQ(items[skcisl::dphprod], "21");
    EXPECT_THAT(pricesOf("SROUB"), ElementsAre("|20050101|5 ")) << "one item and one price row";
    EXPECT_FALSE(items.seek("MATICE"));
}

TEST_F(Catalogue, ThePriceGoesToTheLiveBaseRowAndNeverToAForeignOrCancelledOne) {
    items.insert({{skcisl::kod, "MATICE"}, {skcisl::popis, "Matice vlastní"}, {skcisl::mjedn, "bal"}});
    prices.insert({{skcsci::kod, "MATICE"}, {skcsci::platiod, Date(2026, 1, 1)}, {skcsci::cena1, 1}});
    // Dated later than the live row, so a choice by the newest date alone would land here.
    prices.insert({{skcsci::kod, "MATICE"},
                   {skcsci::platiod, Date(2026, 2, 1)},
                   {skcsci::cena1, 2},
                   {skcsci::zruseno, true}});
    // Shares its date with the live base row, so only the currency tells them apart.
    prices.insert({{skcsci::kod, "MATICE"},
                   {skcsci::mena, "EUR"},
                   {skcsci::platiod, Date(2026, 1, 1)},
                   {skcsci::cena1, 4}});

    pick("MATICE M6");
    ASSERT_TRUE(items.seek("MATICE"));
    EXPECT_EQ(items[skcisl::popis], "Matice vlastní") << "an item that exists keeps its card";
    EXPECT_EQ(items[skcisl::mjedn], "bal");
    // Only the base row changes, from 1 to the catalogue's 3.
    EXPECT_THAT(pricesOf("MATICE"), ElementsAre("|20260101|3 ", "|20260201|2 zrušeno", "EUR|20260101|4 "));
}

} // namespace
} // namespace tavelorn
