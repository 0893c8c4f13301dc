// The paying document of a new issued invoice, picked on the page "Ostatní" by module, unit, partner and
// visible number.

#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// Two invoices of unit FV01 that could pay a new one: one of ALFA, one of BETA.
struct IssuedInvoicePayingDocument : testing::Test {
    IssuedInvoicePayingDocument() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.write("FP", {{"A1", 100, 100}});
        books.addPartner("BETA");
        ofAlfa = books.write("FV", {{"A1", 1, 200}});
        ofBeta = books.write("FV", {{"A1", 1, 300}}, {.partner = "BETA"});
    }
    /// The visible numbers of the documents that the list offers.
    QStringList offered() {
        QStringList numbers;
        for (const QStringList& row : user.rows("ocislodokl"))
            numbers << row.value(0);
        return numbers;
    }
    QString visible(const DocumentNumber& document) {
        return books.header(document)[sypohb::cislodokl].toString();
    }

    TestFirm firm{{registerRules, registerUi, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    DocumentNumber ofAlfa, ofBeta;
    User user;
};

TEST_F(IssuedInvoicePayingDocument, ThePartnerIsPresetAndNarrowsTheDocumentsOffered) {
    user.start([] { openNewDocument("FV", "01"); }).page("Plátce").type("prkod", "ALFA").press("TAB");
    user.page("Ostatní");
    QStringList modules;
    for (const QStringList& row : user.rows("omodul"))
        modules << row.value(0);
    EXPECT_THAT(modules, testing::Contains("FV"));
    EXPECT_THAT(modules, testing::Not(testing::Contains("FP"))) << "money the other way";
    EXPECT_THAT(modules, testing::Not(testing::Contains("SK")));
    EXPECT_FALSE(user.isEnabled("ojednno") && !user.isReadOnly("ojednno")) << "no module chosen yet";
    user.pick("omodul", "FV");
    EXPECT_EQ(user.text("ojednno"), "01") << "the user's own unit of the module";
    EXPECT_EQ(user.text("oprkod"), "ALFA") << "the invoice's partner";
    EXPECT_THAT(offered(), testing::ElementsAre(visible(ofAlfa)));

    expectBoxesTakeTheirWidths(user, {{"oprkod", 10, "betabetabe", "BETABETABE"}});
    user.type("oprkod", "").press("TAB");
    EXPECT_THAT(offered(), testing::UnorderedElementsAre(visible(ofAlfa), visible(ofBeta)))
        << "no partner narrows nothing";
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

TEST_F(IssuedInvoicePayingDocument, ATypedNumberSetsThePayingDocumentAndAnEmptyOneClearsIt) {
    user.start([] { openNewDocument("FV", "01"); }).page("Plátce").type("prkod", "BETA").press("TAB");
    user.page("Ostatní").pick("omodul", "FV");
    user.type("ocislodokl", visible(ofBeta)).press("TAB");
    EXPECT_EQ(user.text("odoklad"), ofBeta.text());

    user.type("ocislodokl", "").press("TAB");
    EXPECT_EQ(user.text("odoklad"), "") << "an empty entry clears the paying document";

    // ALFA's invoice is not offered while BETA narrows the list: its number opens the list for a choice.
    user.type("ocislodokl", visible(ofAlfa)).press("TAB");
    EXPECT_TRUE(user.isDroppedDown("ocislodokl"));
    EXPECT_EQ(user.focus(), "ocislodokl");
    EXPECT_EQ(user.text("odoklad"), "");
    user.press("ESCAPE").closeWindow().sees("Změny nejsou uloženy").click("OK");
}

} // namespace
} // namespace tavelorn
