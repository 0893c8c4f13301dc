/*
 * Copies a stored invoice through its window, as a user does, and checks what the saved copy took
 * over. The fixture stores the invoice; each test then switches a setting of module FV, opens the
 * invoice, runs "Kopie dokladu", saves the new document and reads it back from the database
 * through the bookkeeper.
 */
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

namespace tavelorn {
namespace {

/// A stored issued invoice of ALFA made from an order: two of A1 at 100 and an hour of work W1 at 50.
struct DocumentCopy : testing::Test {
    DocumentCopy() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addWork("W1");
        books.write("FP", {{"A1", 10, 50}});
        invoice = books.write("FV", {{"A1", 2, 100}, {"W1", 1, 50}});
        // No order is written in this fixture, so the link is put straight into the stored header.
        // Without it the source would have no link and the copy could not be seen to drop one.
        Cursor headers = openHeaders(books.unit("FV"));
        headers.seek(invoice);
        headers.update({{sypohb::odoklad, DocumentNumber("OP0100000009")}});
    }

    // Keeps the last header that the walk gives, so this is the newest document only while the
    // headers come in the order of their numbers. With no header of FV01 the number comes back
    // empty.
    DocumentNumber newest() {
        DocumentNumber last;
        for (const Record& header : openHeaders(books.unit("FV")).startingWith(Prefix{"FV01"}))
            last = header[sypohb::doklad];
        return last;
    }

    // The bookkeeper takes the firm's database when it is built, so the firm has to be declared
    // before it.
    TestFirm firm{{registerRules, registerUi, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    DocumentNumber invoice;
    User user;
};

TEST_F(DocumentCopy, AnInvoiceIsCopiedWithoutItsLinkAndWithGoodsOnlyUnderKopirujsk) {
    for (const bool goods : {false, true}) {
        SCOPED_TRACE(goods);
        firm.set("KOPIRUJSK", goods, {.module = "FV"});
        user.start([this] { openDocument(invoice); }).click("Akce").choose("Kopie dokladu");
        user.switchTo("Nový doklad").click("Uložit").sees("Doklad byl uložen").click("OK");
        const DocumentNumber copy = newest();
        ASSERT_NE(copy, invoice);
        EXPECT_EQ(books.header(copy)[sypohb::prkod], "ALFA");
        EXPECT_EQ(books.header(copy)[sypohb::odoklad], DocumentNumber()) << "no link to the source";
        QStringList lines;
        // The rounding line is passed over, so the expected lists name only the goods and the
        // work.
        for (const Record& line : books.lines(copy)) {
            if (line[skuchb::kod] != u"ZAOKROUHLENI")
                lines << line[skuchb::kod] + " " + line[skuchb::mnoz].toString() + " " +
                             line[skuchb::cena].toString();
        }
        // With VAT: 2 × 100 × 1.21 = 242, 50 × 1.21 = 60.50.
        EXPECT_EQ(lines, goods ? QStringList({"A1 2 242", "W1 1 60.5"}) : QStringList{"W1 1 60.5"});
        user.closeWindow();
    }
}

TEST_F(DocumentCopy, UnderCopyjineTheUserMayPickAUnitAndPickingNoneCopiesIntoTheOwn) {
    firm.set("COPYJINE", true, {.module = "FV"});
    user.start([this] { openDocument(invoice); }).click("Akce").choose("Kopie dokladu");
    EXPECT_EQ(user.title(), "Výběr typu fakturace");
    for (const QStringList& row : user.rows("seznam"))
        EXPECT_EQ(row.value(0).trimmed(), "OP") << "the units of the module that FV01 invoices from";
    // "Skončit" leaves the choice but not the copying: a new document still opens, and it is
    // stored under FV01, the only series that newest() looks through.
    user.click("Skončit").switchTo("Nový doklad").click("Uložit").sees("Doklad byl uložen").click("OK");
    EXPECT_EQ(books.header(newest())[sypohb::prkod], "ALFA");
    EXPECT_NE(newest(), invoice);
}

} // namespace
} // namespace tavelorn
