#include "accounting/module.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "support/bookkeeper.h"
#include "support/editors_test.h"
#include "support/offered_rights.h"

namespace tavelorn {
namespace {

/// A small asset is recorded from the menu: what it is is typed, and where it came from and went to is only
/// shown, for the postings fill it.
TEST(SmallAssetRecord, ANewRecordShowsItsDocumentsDateAndPricesReadOnly) {
    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerAccounting}};
    Bookkeeper books{firm.database()};
    User user;
    user.start([] { GENMENU("MAIN", {.bar = true}); });
    user.choose("Účetnictví", "Drobný majetek").click("Nový doklad");
    user.sees("ID číslo").sees("Evidenční číslo").sees("Datum pořízení").sees("Výrobce");
    EXPECT_FALSE(user.isEnabled("vystdat")) << "the base's date of a new record";
    for (const char* shown : {"odoklad", "fdoklad", "phdat", "devuhraz", "devpouzit"})
        EXPECT_TRUE(user.isReadOnly(shown)) << shown;
    EXPECT_EQ(user.text("devuhraz"), "0,00");
    user.type("prkod", "ALFA").press("TAB");
    user.type("nazev", "Kávovar").type("ulice", "Pákový, dvě skupiny").type("mesto", "SN-4711");
    user.type("popis", "Kuchyňka ve 2. patře").click("Uložit").sees("Doklad byl uložen").click("OK");
    Cursor records = openHeaders(firm.unit("DM"));
    ASSERT_TRUE(records.top());
    EXPECT_EQ(records[sypohb::nazev], "Kávovar");
    EXPECT_EQ(records[sypohb::mesto], "SN-4711");
    user.closeWindow();

    // A stored record may be redated only by whom the administrator lets.
    const DocumentNumber stored(records[sypohb::doklad]);
    for (const bool right : {false, true}) {
        grantOffered(firm, "EDITVYSTDA", right, {.module = "DM"});
        user.start([stored] { openDocument(stored); }).click("Opravit");
        EXPECT_EQ(user.isEnabled("vystdat"), right);
        for (const char* shown : {"odoklad", "fdoklad", "phdat", "devuhraz", "devpouzit"})
            EXPECT_TRUE(user.isReadOnly(shown)) << shown << " of a stored record";
        user.closeWindow().sees("Změny nejsou uloženy").click("OK");
    }
}

} // namespace
} // namespace tavelorn
