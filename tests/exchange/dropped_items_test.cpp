// A branch lowers or removes an item of an order that the head office has already received goods for and sold
// some of: the next import cancels the goods' delivery there, and the sale draws on other stock instead.

#include "consistency/consistency.h"
#include "core/access/edit_lock.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "exchange/documents/document_export.h"
#include "exchange/documents/document_import.h"
#include "exchange/module.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/invariants.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::IsEmpty;

/// The branch's purchase orders arrive in the head office's OV01. The head office receives the goods of one
/// on 2 March, 10 and 3 pieces, buys more on 5 March and sells 6 pieces on 10 March, which take them from the
/// order's first item.
class DroppedItems : public testing::Test {
protected:
    // The branch marks its unit for export, and both firms give it the same impkod, by which the
    // office files what arrives under its own OV01. The copy can be looked up only after the first
    // import has created it.
    DroppedItems() {
        makeFolder(folder);
        office.on(Date(2026, 3, 2));
        branch.on(Date(2026, 3, 2));
        branch.changeUnit("OV", {{syjedn::export_, "1"}, {syjedn::impkod, "OV"}});
        office.changeUnit("OV", {{syjedn::impkod, "OV"}, {syjedn::impno, "OV01"}});
        office.changeUnit("FV", {{syjedn::dlvyd, true}});
        office.addItem("A1");
        branch.addItem("A1");
        order = branch.write("OV", {{"A1", 10, 100}, {"A1", 3, 100}});
        EXPECT_TRUE(received(sent("OBJEDNAVKA.EXP")));
        copy = copyNumber();
    }

    // Runs after each test, also those whose import returned false, so a cancellation given up
    // halfway may not leave the stock and the books disagreeing.
    void TearDown() override {
        EXPECT_THAT(brokenInvariants(office.unit("OV")), IsEmpty());
        EXPECT_THAT(checkBooks(firm.database()), IsEmpty());
    }

    // The office gives the order a number of its own, so the copy is sought by the branch's number
    // through the index exdoklad. An order that never arrived gives an empty number.
    DocumentNumber copyNumber() const {
        Cursor headers = openHeaders(office.unit("OV")).openAgain("exdoklad");
        return headers.seek(order) ? DocumentNumber(headers[sypohb::doklad]) : DocumentNumber();
    }

    QString sent(const QString& name) {
        const QString file = folder + "/" + name;
        exportDocuments(branch.unit("OV").firm(), {.file = file});
        return file;
    }

    bool received(const QString& file) { return importDocuments(firm.database(), {.file = file}); }

    /// The branch changes its order as its window would, and sends it again.
    bool resent(const std::function<void()>& change) {
        // The change comes before the header is locked, and the lock is released before the
        // export. CountEdit::Yes counts the edit, as a document goes again only when its change
        // counter has passed the version last exported.
        change();
        Cursor headers = openHeaders(branch.unitOf(order));
        EXPECT_TRUE(headers.seek(order));
        EXPECT_TRUE(ZamkniD(headers, CountEdit::Yes));
        OdemkniD(headers);
        return received(sent("ZMENA.EXP"));
    }

    /// The head office receives the order's goods, buys `bought` more at 120 and sells 6 pieces.
    void receiveAndSell(Decimal bought) {
        // A failed ASSERT in here leaves this method alone; the test that called it goes on.
        office.permit(copy);
        ASSERT_FALSE(office.deliver(copy).isEmpty());
        office.on(Date(2026, 3, 5)).write("FP", {{"A1", bought, 120}});
        sale = office.on(Date(2026, 3, 10)).write("FV", {{"A1", 6, 200}});
        // 6 pieces at 100, so none of the dearer goods bought at 120 has been touched yet.
        ASSERT_EQ(costOfSale(), 600);
    }

    // Adds up the issued rows (skstr false) whose cislouc begins with the sale's number. The
    // amounts are not multiplied by a quantity: skcena stands for the whole row.
    Decimal costOfSale() const {
        Decimal cost;
        for (const Record& row : office.unit("SK").open(skrohb::table).all())
            if (!row[skrohb::skstr] && row[skrohb::cislouc].startsWith(sale.padded()))
                cost += row[skrohb::skcena];
        return cost;
    }

    QString importLog() const { return readText("DATA\\IMPCHYBY.TXT"); }

    TestFirm firm{{registerRules, registerDocuments, registerExchange}};
    // A question that no test has announced with expectInput fails the test.
    ScriptedPrompter user;
    Bookkeeper office{firm.database()};
    // A copy of the office's database, taken before the constructor's body runs. The two firms
    // share nothing afterwards, so units and items have to be set up in both. It needs firm to be
    // declared above it.
    Bookkeeper branch{firm.database().copyTo("POBOCKA\\")};
    QString folder = firm.path() + "/PRENOSY";
    // order is the branch's number and copy the office's number of the same document. resent()
    // works on order, so a test that changes another document must assign it first.
    DocumentNumber order, copy, sale;
};

struct Removal {
    const char* name;
    std::optional<Decimal> lowered; ///< the branch's new quantity; removed when none
};

// GoogleTest finds this by its name and prints the case's name in failures instead of raw bytes.
void PrintTo(const Removal& c, std::ostream* out) {
    *out << c.name;
}

class RemovedItem : public DroppedItems, public testing::WithParamInterface<Removal> {};

// The first item's 10 pieces lose their delivery in both cases, even when the branch still wants
// 4, so the sale's cost comes out the same: 3 at 100 and 3 at 120 make 660.
TEST_P(RemovedItem, TheSaleOfItsGoodsDrawsOnOtherStock) {
    const Removal& c = GetParam();
    receiveAndSell(8);

    EXPECT_TRUE(resent([&] {
        if (c.lowered)
            branch.edit(order, 0, *c.lowered);
        else
            branch.cancel(order, 0);
    }));

    // The oldest goods left: the 3 pieces of the order's other item at 100, then 3 of the 8 at 120.
    EXPECT_EQ(costOfSale(), 660);
    // Quantity and value of what is left: 8 less 3 is 5 pieces at 120, which is 600.
    EXPECT_EQ(office.layers("A1"), QStringList{"5 / 600.00"});
    const std::vector<Record> lines = office.lines(copy);
    if (c.lowered) {
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0][skpzhb::mnoz], 4);
        EXPECT_EQ(lines[0][skpzhb::dodano], 0) << "it waits for its goods again";
    } else {
        ASSERT_EQ(lines.size(), 1u);
        // The item left is the order's second one.
        EXPECT_EQ(lines[0][skpzhb::mnoz], 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RemovedItem,
                         testing::Values(Removal{"Removed", std::nullopt}, Removal{"Lowered", Decimal(4)}),
                         [](const testing::TestParamInfo<Removal>& info) { return info.param.name; });

struct Holding {
    const char* name;
    Decimal bought;
    bool invoiced;
    const char* logged;
};

void PrintTo(const Holding& c, std::ostream* out) {
    *out << c.name;
}

class HeldItem : public DroppedItems, public testing::WithParamInterface<Holding> {};

// When the delivery cannot be cancelled in full, nothing is done by halves: quantity, delivery,
// stock layers and the sale's cost all stay as before the import.
TEST_P(HeldItem, StaysAsItIsAndTheLogSaysWhy) {
    const Holding& c = GetParam();
    receiveAndSell(c.bought);
    // One invoiced piece of the 10 is enough to hold the whole item.
    if (c.invoiced)
        office.invoice(copy, {{.line = 0, .mnoz = 1}});
    // Taken after the invoicing, so that the comparison below shows the effect of the import
    // alone.
    const QStringList layers = office.layers("A1");

    // The import also tells the user, so the message has to be expected before it runs.
    user.expectInput("nebylo možno plně zrušit", std::nullopt);
    EXPECT_FALSE(resent([&] { branch.cancel(order, 0); }));

    EXPECT_TRUE(importLog().contains("U dokladu " + copy.text() + " " + c.logged)) << importLog();
    EXPECT_EQ(costOfSale(), 600);
    EXPECT_EQ(office.layers("A1"), layers);
    const std::vector<Record> lines = office.lines(copy);
    ASSERT_EQ(lines.size(), 2u) << "the item stays";
    EXPECT_EQ(lines[0][skpzhb::mnoz], 10);
    EXPECT_EQ(lines[0][skpzhb::dodano], 10);
}

// Invoiced buys 8 so that stock is no obstacle: 3 and 8 would cover the 6 sold, and the invoiced
// piece is the sole reason left.
const Holding held[]{
    // The other item's 3 pieces and 2 bought cannot take the 6 sold: nothing moves.
    {"ShortOfStock", 2, false, "nebylo možno plně zrušit veškeré dodávky. Toto je nutno provést ručně."},
    {"Invoiced", 8, true, "nebylo možno plně zrušit všechny položky. Některé byly již vyfakturovány."},
};

INSTANTIATE_TEST_SUITE_P(Cases, HeldItem, testing::ValuesIn(held),
                         [](const testing::TestParamInfo<Holding>& info) { return info.param.name; });

} // namespace
} // namespace tavelorn

namespace tavelorn {
namespace {

// Unlike an order's item, the invoice's item is removed although its delivery cannot be cancelled.
// Without its 5 pieces only 2 would remain for the 3 already sold.
TEST_F(DroppedItems, AReceivedInvoiceItemWhoseGoodsAreSoldGoesAndItsDeliveryStays) {
    branch.changeUnit("FP", {{syjedn::export_, "2"}, {syjedn::impkod, "FP"}});
    office.changeUnit("FP", {{syjedn::impkod, "FP"}, {syjedn::impno, "FP01"}, {syjedn::dlvyd, true}});
    const DocumentNumber bought = branch.write("FP", {{"A1", 5, 100}, {"A1", 2, 100}});
    ASSERT_TRUE(received(sent("FAKTURA.EXP")));
    Cursor headers = openHeaders(office.unit("FP")).openAgain("exdoklad");
    ASSERT_TRUE(headers.seek(bought));
    const DocumentNumber here = headers[sypohb::doklad];
    ASSERT_EQ(office.stock("A1"), 7);
    office.on(Date(2026, 3, 10)).write("FV", {{"A1", 3, 200}});

    user.expectInput("nebylo možno plně zrušit", std::nullopt);
    // Makes resent() lock and count the edit on this invoice instead of the fixture's order.
    order = bought;
    EXPECT_FALSE(resent([&] { branch.cancel(bought, 0); }));
    EXPECT_TRUE(
        importLog().contains("U dokladu " + here.text() + " nebylo možno plně zrušit veškeré dodávky"));
    EXPECT_EQ(office.lines(here).size(), 1u);
    // 7 received less 3 sold; the 5 pieces of the removed item are still counted.
    EXPECT_EQ(office.stock("A1"), 4) << "the goods stay received";
}

} // namespace
} // namespace tavelorn

namespace tavelorn {
namespace {

// The office buys 5 at 120 first, so that the imported sale of 2 and 1 has goods to draw on and
// leaves 2. Removing the item of 2 returns them: 4 pieces worth 480.
TEST_F(DroppedItems, ASoldItemThatTheBranchRemovesGivesItsGoodsBack) {
    branch.changeUnit("FV", {{syjedn::export_, "2"}, {syjedn::impkod, "FV"}});
    office.changeUnit("FV", {{syjedn::impkod, "FV"}, {syjedn::impno, "FV01"}});
    office.write("FP", {{"A1", 5, 120}});
    const DocumentNumber sold = branch.write("FV", {{"A1", 2, 200}, {"A1", 1, 200}});
    ASSERT_TRUE(received(sent("PRODEJ.EXP")));
    ASSERT_EQ(office.stock("A1"), 2);

    order = sold;
    EXPECT_TRUE(resent([&] { branch.cancel(sold, 0); }));
    EXPECT_EQ(office.stock("A1"), 4);
    EXPECT_EQ(office.layers("A1"), QStringList{"4 / 480.00"});
}

} // namespace
} // namespace tavelorn
