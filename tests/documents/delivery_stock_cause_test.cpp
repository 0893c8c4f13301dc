#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/syjedn.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

using DeliveryStockCause = BooksTest;

// The stock lines of a delivery note carry the cause of the document it delivers: "K" for the material of a
// production order, "C" for the goods of a sales order.
TEST_F(DeliveryStockCause, IsThatOfProductionForAProductionsMaterialAndOfStockOtherwise) {
    books.addItem("M", {{skcisl::kodz, "MATER"}});
    books.addItem("P", {{skcisl::kodz, "VYROBK"}});
    books.changeUnit("VY", {{syjedn::dlvyd, false}, {syjedn::dlprij, false}});
    books.changeUnit("OP", {{syjedn::dlvyd, false}, {syjedn::dlprij, false}});
    books.write("FP", {{"M", 10, 20}});
    const DocumentNumber production = books.write(
        "VY", {{.kod = "P", .mnoz = 1, .receipt = true, .fields = {{skpzhb::hlav, true}}}, {"M", 4}});
    const DocumentNumber order = books.write("OP", {{"M", 3, 50}});
    books.permit(production, {{1, 4}});
    books.permit(order);

    const auto causes = [&](const DocumentNumber& note) {
        QStringList found;
        for (const QString& posting : books.postings(note))
            found << posting.left(1);
        found.removeDuplicates();
        return found;
    };
    const DocumentNumber material = books.deliver(production, {{1, 4}});
    ASSERT_TRUE(books.lastSave().ok());
    EXPECT_EQ(causes(material), QStringList{"K"}) << books.postings(material).join(", ").toStdString();
    const DocumentNumber goods = books.deliver(order);
    ASSERT_TRUE(books.lastSave().ok());
    EXPECT_EQ(causes(goods), QStringList{"C"}) << books.postings(goods).join(", ").toStdString();
}

} // namespace
} // namespace tavelorn
