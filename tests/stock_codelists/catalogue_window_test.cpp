// The global item catalogue's window: its caption and search panel, and a pick of a row that another login
// deleted meanwhile.

#include "core/context/session.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "handles/skcisl.h"
#include "handles/skcsci.h"
#include "handles/skglci.h"
#include "platform/tables/definitions.h"
#include "stock_codelists/module.h"
#include "support/driver/widget_search.h"
#include "support/editors_test.h"
#include "support/source_folder.h"

namespace tavelorn {
namespace {

using namespace testing;

struct CatalogueWindow : EditorsTest {
    CatalogueWindow() : EditorsTest(registerStockCodeLists) {
        for (const TableTemplate& table : readTableTemplates(sourceFolder() + "/data/tables")) {
            if (table.stem == skglci::table.text())
                firm.database().create(table.definition.named(skglci::table.inSet(session().gskakt)));
        }
        Cursor rows = catalogue();
        rows.insert({{skglci::kod, "SROUB"}, {skglci::popis, "ŠROUB M6"}, {skglci::cena1, 5}});
        rows.insert({{skglci::kod, "MATICE"}, {skglci::popis, "MATICE M6"}, {skglci::cena1, 3}});
        firm.set("SKGLCI", true, {"SK", "CISL"});
    }
    Cursor catalogue() { return firm.database().open(skglci::table.inSet(session().gskakt), "KOD"); }
    User& open() { return user.choose("Číselníky", "Skladové", "Číselník zboží").click("Glob.číselník"); }
};

// Without BLOKAKT the catalogue offers its update menu, as the item list does.
TEST_F(CatalogueWindow, OffersItsUpdateMenuUnlessBlocked) {
    firm.set("BLOKAKT", false, {"SK", "GLCI"});
    firm.set("BLOKAKT", false, {"SK", "CISL"});
    user.choose("Číselníky", "Skladové", "Číselník zboží");
    EXPECT_TRUE(user.isVisible("Aktualizovat")) << "the item list";
    user.click("Glob.číselník");
    EXPECT_TRUE(user.isVisible("Aktualizovat")) << "the catalogue";
}

// Both boxes start empty and closed, so every row is listed; "Libovolná část" opens only with "popisu".
TEST_F(CatalogueWindow, OpensOnEveryRowWithItsSearchPanelClosed) {
    open();
    EXPECT_TRUE(user.title().contains("Projekty")) << user.title();
    EXPECT_THAT(allTexts(reachableWindows().first()),
                IsSupersetOf({"Vybrat dle", "kódu", "popisu", "Libovolná část"}));
    EXPECT_EQ(user.rows("polozky").size(), 2u);
    EXPECT_TRUE(user.isVisible("Vybrat")) << "the pick is offered without a target";
    EXPECT_FALSE(user.isEnabled("kod"));
    EXPECT_FALSE(user.isEnabled("popis"));
    EXPECT_FALSE(user.isEnabled("Libovolná část"));
    user.check("bypopisu");
    EXPECT_TRUE(user.isEnabled("popis"));
    EXPECT_TRUE(user.isEnabled("Libovolná část"));
}

// The row is gone: the pick writes neither an item nor a price.
TEST_F(CatalogueWindow, APickOfARowDeletedMeanwhileWritesNothing) {
    open().pick("polozky", "ŠROUB M6");
    Cursor rows = catalogue();
    ASSERT_TRUE(rows.seek("SROUB"));
    {
        GuardedTransaction transaction(rows.database());
        MainDele(rows);
        transaction.commit();
    }
    user.click("Vybrat");
    if (user.isAsked("odstranil"))
        user.click("OK");
    EXPECT_EQ(openTable(skcisl::table).all().count(), 0);
    EXPECT_EQ(openTable(skcsci::table).all().count(), 0);
}

} // namespace
} // namespace tavelorn
