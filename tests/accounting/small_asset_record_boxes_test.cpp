// The boxes of a small asset's record at their widths, and a stored record that another workstation changed
// or deleted while it was shown.

#include "accounting/module.h"
#include "core/messages.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/sypohb.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

// Each test gets its own firm, books and user, with the main menu already started, since
// `stored()` and the first test both begin by choosing from it.
struct SmallAssetRecordBoxes : testing::Test {
    SmallAssetRecordBoxes() {
        user.start([] { GENMENU("MAIN", {.bar = true}); });
    }

    // Saves a minimal record through the menu, closes its window and returns its number, so that a
    // test can open the record in a window of its own. The check on `bottom()` is an EXPECT
    // because an ASSERT cannot stand in a function that returns a value.
    DocumentNumber stored() {
        user.choose("Účetnictví", "Drobný majetek").click("Nový doklad");
        user.type("prkod", "ALFA")
            .press("TAB")
            .type("nazev", "Kávovar")
            .click("Uložit")
            .sees("Doklad byl uložen")
            .click("OK");
        // The last header is taken to be the record just saved.
        Cursor records = openHeaders(firm.unit("DM"));
        EXPECT_TRUE(records.bottom());
        user.closeWindow();
        return records[sypohb::doklad];
    }

    // Members are built in the order declared: `books` takes the database of `firm`, so `firm` has
    // to stay above it.
    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerAccounting}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(SmallAssetRecordBoxes, EachTextBoxTakesItsWidthAndTheAmountsStartAtNought) {
    user.choose("Účetnictví", "Drobný majetek").click("Nový doklad");
    // The amounts are read before anything is typed, so they are what a new record starts with.
    EXPECT_EQ(user.text("devuhraz"), "0,00");
    EXPECT_EQ(user.text("devpouzit"), "0,00");
    user.type("prkod", "ALFA").press("TAB");
    expectBoxesTakeTheirWidths(user, {{"popis", 200, QString(200, 'k')},
                                      {"nazev", 70, QString(70, 'n')},
                                      {"ulice", 70, QString(70, 'u')},
                                      {"mesto", 30, QString(30, 'm')}});
    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    Cursor records = openHeaders(firm.unit("DM"));
    ASSERT_TRUE(records.bottom());
    EXPECT_EQ(records[sypohb::popis], QString(200, 'k'));
    EXPECT_EQ(records[sypohb::nazev], QString(70, 'n'));
    EXPECT_EQ(records[sypohb::mesto], QString(30, 'm'));
    EXPECT_EQ(records[sypohb::devuhraz], 0_d);
    EXPECT_EQ(records[sypohb::devpouzit], 0_d);
}

TEST_F(SmallAssetRecordBoxes, ARecordLookedAtChangesNothing) {
    const DocumentNumber record = stored();
    user.start([record] { openDocument(record, {}, true); });
    for (const char* box : {"popis", "prkod", "nazev", "ulice", "mesto", "vystdat", "odoklad", "devuhraz"})
        EXPECT_FALSE(user.isEnabled(box) && !user.isReadOnly(box)) << box;
}

TEST_F(SmallAssetRecordBoxes, EditingStartsFromWhatAnotherUserStoredMeanwhile) {
    const DocumentNumber record = stored();
    user.start([record] { openDocument(record); });
    Cursor headers = openHeaders(firm.unit("DM"));
    ASSERT_TRUE(headers.seek(record));
    // The change falls between showing the record and clicking "Opravit", so the window was filled
    // with the older street.
    headers.update({{sypohb::ulice, "Změnil kolega"}});
    user.click("Opravit");
    EXPECT_EQ(user.text("ulice"), "Změnil kolega");
    // Only `mesto` is typed; a save that wrote back the street shown at first would undo the
    // colleague's change.
    user.type("mesto", "SN-1").click("Uložit");
    // The confirmation is answered if it comes, but the outcome is judged by the stored header
    // below.
    if (user.isAsked("Doklad byl uložen"))
        user.click("OK");
    EXPECT_EQ(books.header(record)[sypohb::ulice], "Změnil kolega") << "the colleague's change is kept";
    EXPECT_EQ(books.header(record)[sypohb::mesto], "SN-1");
}

TEST_F(SmallAssetRecordBoxes, ARecordDeletedMeanwhileIsNotWrittenBack) {
    const DocumentNumber record = stored();
    user.start([record] { openDocument(record); });
    Cursor headers = openHeaders(firm.unit("DM"));
    ASSERT_TRUE(headers.seek(record));
    headers.remove();
    user.click("Opravit").sees(messageText("SYMODS", 7)).click("OK");
    // A save is tried only if the button `uloz` now reads "Uložit"; otherwise the checks below run
    // straight after the message.
    if (user.text("uloz") == "Uložit")
        user.type("mesto", "SN-1").click("Uložit");
    EXPECT_FALSE(user.isAsked("Doklad byl uložen")) << "a record that is gone is not reported saved";
    // A newly opened cursor looks the number up again, independently of the one that removed the
    // row.
    Cursor again = openHeaders(firm.unit("DM"));
    EXPECT_FALSE(again.seek(record)) << "nor brought back";
}

} // namespace
} // namespace tavelorn
