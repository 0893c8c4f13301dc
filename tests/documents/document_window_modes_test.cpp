// The controls that a document window offers in each of its modes: a stored document viewed, the same taken
// for editing, and a new one; and the caption that names it.

#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "output/module.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/firm_particulars.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

// Worked by hand: an invoice of the unit that allows printing, viewed: the print button is offered, the
// item buttons that change items are not, and the save button takes the document for editing. Taken for
// editing, printing goes, cancelling and taking items over come, and the close and save buttons change
// their captions. A new invoice is as one being edited.
TEST(DocumentWindowModes, OfferInEachModeItsOwnButtons) {
    TestFirm firm{{registerRules, registerUi, registerDocuments, registerTrade, registerOutput}};
    Bookkeeper books{firm.database()};
    books.on(Date(2026, 3, 2));
    books.addItem("A1");
    books.write("FP", {{"A1", 10, 100}});
    giveTheFirmItsParticulars();
    books.changeUnit("FV", {{syjedn::doktisk, true}});
    const DocumentNumber sold = books.write("FV", {{"A1", 1, 200}});
    User user;

    user.start([sold] { openDocument(sold); });
    EXPECT_EQ(user.title(), "Faktury vydané : " + books.header(sold)[sypohb::cislodokl].toString(0) + "  (" +
                                sold.text() + ")");
    const QString viewingClose = user.text("konec"), viewingSave = user.text("uloz");
    EXPECT_TRUE(user.isVisible("tisk"));
    EXPECT_TRUE(user.isEnabled("tisk"));
    EXPECT_TRUE(user.isVisible("vloz")) << "the item's detail";
    EXPECT_FALSE(user.isVisible("zrus"));
    EXPECT_FALSE(user.isVisible("preber"));

    user.click("uloz");
    EXPECT_FALSE(user.isVisible("tisk"));
    EXPECT_TRUE(user.isVisible("zrus"));
    EXPECT_TRUE(user.isVisible("preber"));
    EXPECT_NE(user.text("konec"), viewingClose);
    EXPECT_NE(user.text("uloz"), viewingSave);
    const QString editingClose = user.text("konec"), editingSave = user.text("uloz");
    user.closeWindow();
    if (user.isAsked(""))
        user.click("OK");

    user.start([] { openNewDocument("FV", "01"); });
    EXPECT_FALSE(user.isVisible("tisk"));
    EXPECT_TRUE(user.isVisible("zrus"));
    EXPECT_TRUE(user.isVisible("preber"));
    EXPECT_EQ(user.text("konec"), editingClose);
    EXPECT_EQ(user.text("uloz"), editingSave);
}

// Worked by hand: the visible number may be typed only where the unit numbers by hand: in a new document,
// and in a stored one only once it is taken for editing. The issue date of a stored document may be changed
// only while editing it under EDITVYSTDA.
TEST(DocumentWindowModes, TheNumberAndTheIssueDateAreEditableOnlyWhereTheUnitAndTheRightsSay) {
    struct Case {
        bool byHand, editvystda;
    };
    for (const Case& each : {Case{false, false}, Case{true, true}, Case{true, false}}) {
        SCOPED_TRACE(std::to_string(each.byHand) + std::to_string(each.editvystda));
        TestFirm firm{{registerRules, registerUi, registerDocuments, registerTrade, registerOutput}};
        Bookkeeper books{firm.database()};
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.write("FP", {{"A1", 10, 100}});
        giveTheFirmItsParticulars();
        books.changeUnit("FV", {{syjedn::autocislod, each.byHand}});
        firm.set("EDITVYSTDA", each.editvystda, {.module = "FV"});
        const DocumentNumber sold = books.write("FV", {{"A1", 1, 200}});
        User user;
        const auto editable = [&](const QString& box) {
            return user.isEnabled(box) && !user.isReadOnly(box);
        };

        user.start([] { openNewDocument("FV", "01"); });
        EXPECT_EQ(editable("cislodokl"), each.byHand) << "new";
        user.closeWindow();
        if (user.isAsked(""))
            user.click("OK");

        user.start([sold] { openDocument(sold); });
        EXPECT_FALSE(editable("cislodokl")) << "viewed";
        EXPECT_FALSE(editable("vystdat")) << "viewed";
        user.click("uloz");
        EXPECT_EQ(editable("cislodokl"), each.byHand) << "edited";
        EXPECT_EQ(editable("vystdat"), each.editvystda) << "edited";
    }
}

// Worked by hand: the document being edited is named for the code lists while its window is active in
// editing mode: a new invoice is FV0100000000 until it closes; a stored one viewed is not named, and is once
// taken for editing.
TEST(DocumentWindowModes, NameTheDocumentBeingEditedForTheCodeLists) {
    TestFirm firm{{registerRules, registerUi, registerDocuments, registerTrade, registerOutput}};
    Bookkeeper books{firm.database()};
    books.on(Date(2026, 3, 2));
    books.addItem("A1");
    books.write("FP", {{"A1", 10, 100}});
    giveTheFirmItsParticulars();
    const DocumentNumber sold = books.write("FV", {{"A1", 1, 200}});
    User user;
    user.start([] { openNewDocument("FV", "01"); });
    EXPECT_EQ(session().gaktdoklad, "FV0100000000");
    user.closeWindow();
    if (user.isAsked(""))
        user.click("OK");
    EXPECT_EQ(session().gaktdoklad, "");

    user.start([sold] { openDocument(sold); });
    EXPECT_EQ(session().gaktdoklad, "");
    user.click("uloz");
    EXPECT_EQ(session().gaktdoklad, sold.text());
}

// Worked by hand: a header box bound to a text field takes the field's width: the partner code ten
// characters, and a partner of a ten-character code is taken.
TEST(DocumentWindowModes, TheHeaderBoxesTakeTheWidthsOfTheirFields) {
    TestFirm firm{{registerRules, registerUi, registerDocuments, registerTrade, registerOutput}};
    Bookkeeper books{firm.database()};
    books.on(Date(2026, 3, 2));
    books.addPartner("ABCDEFGHIJ");
    User user;
    user.start([] { openNewDocument("FV", "01"); }).page("Plátce");
    expectBoxesTakeTheirWidths(user, {{"prkod", 10, "ABCDEFGHIJ"}});
}

} // namespace
} // namespace tavelorn
