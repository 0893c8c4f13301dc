// The controls that a document window offers in each of its modes: a stored document viewed, the same taken
// for editing, and a new one; and the caption that names it.

#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/syjedn.h"
#include "output/module.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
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

} // namespace
} // namespace tavelorn
