#include "documents/module.h"
#include "handles/skkomp.h"
#include "platform/formula/registry.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "trade/module.h"

namespace tavelorn {
namespace {

// An order item whose two components were both invoiced has no component text left to invoice: an empty text,
// while the invoice item that took them still gives both.
TEST(ItemComponentTexts, AnItemWhoseComponentsWereAllInvoicedGivesAnEmptyText) {
    TestFirm firm{{registerRules, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    Cursor components = books.unit("SK").open(skkomp::table);
    const QString order = "OP0100000001" + QString("00000001");
    const QString invoice = "FV0100000002" + QString("00000001");
    components.insert(
        {{skkomp::cislopz, order}, {skkomp::cislouc, invoice}, {skkomp::detno, 1}, {skkomp::koment, "Rám"}});
    components.insert(
        {{skkomp::cislopz, order}, {skkomp::cislouc, invoice}, {skkomp::detno, 2}, {skkomp::koment, "Kolo"}});
    EXPECT_EQ(registry().call("VRATPOLROZKLAD", {order, QString()}).text(), "");
    EXPECT_EQ(registry().call("VRATPOLROZKLAD", {invoice, QString("X")}).text(), "Rám\r\nKolo\r\n");
}

} // namespace
} // namespace tavelorn
