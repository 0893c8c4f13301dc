#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"
#include "workflow/module.h"

namespace tavelorn {
namespace {

/// An order of ALFA for four of A1 and an issued invoice of two, each open in its window while another login
/// deletes it.
struct DocumentActionsMeanwhile : testing::Test {
    DocumentActionsMeanwhile() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.write("FP", {{"A1", 10, 50}});
        order = books.write("OP", {{"A1", 4, 200}});
        invoice = books.write("FV", {{"A1", 2, 100}});
    }

    /// As a cancelled document's header is kept: under its key in lower case.
    void deleteElsewhere(const DocumentNumber& document) {
        Cursor headers = openHeaders(books.unit(document.module()));
        ASSERT_TRUE(headers.seek(document));
        headers.update({{sypohb::doklad, DocumentNumber(document.text().toLower())}});
    }

    TestFirm firm{{registerRules, registerUi, registerDocuments, registerTrade, registerWorkflow}};
    Bookkeeper books{firm.database()};
    DocumentNumber order, invoice;
    User user;
};

// Permitting the whole of an order that is no longer there asks nothing and permits nothing.
TEST_F(DocumentActionsMeanwhile, PermittingADeletedOrderAsksNothing) {
    user.start([this] { openDocument(order); });
    deleteElsewhere(order);
    user.click("Akce").choose("Povolit k dodání");
    EXPECT_EQ(books.request(order)[skpzhb::mnpovo], 0_d);
    EXPECT_EQ(books.request(order)[skpzhb::dodano], 0_d);
}

// Copying an invoice that is no longer there opens no new document.
TEST_F(DocumentActionsMeanwhile, CopyingADeletedInvoiceOpensNothing) {
    user.start([this] { openDocument(invoice); });
    const QStringList before = user.windows();
    deleteElsewhere(invoice);
    user.click("Akce").choose("Kopie dokladu");
    EXPECT_EQ(user.windows(), before);
}

// A second copy while the first is still being written only brings the first forward, as it stands: no
// further window and no further rows in it (its goods are copied under KOPIRUJSK).
TEST_F(DocumentActionsMeanwhile, ASecondCopyBringsTheFirstForwardUnchanged) {
    firm.set("KOPIRUJSK", true, {.module = "FV"});
    user.start([this] { openDocument(invoice); }).click("Akce").choose("Kopie dokladu");
    const QStringList withCopy = user.windows();
    const std::size_t rows = user.rows("polozky").size();
    ASSERT_GT(rows, 0u);
    user.switchTo(withCopy.first()).click("Akce").choose("Kopie dokladu");
    EXPECT_EQ(user.windows().size(), withCopy.size());
    EXPECT_EQ(user.windows().last(), withCopy.last()) << "the copy is in front";
    EXPECT_EQ(user.rows("polozky").size(), rows);
}

} // namespace
} // namespace tavelorn
