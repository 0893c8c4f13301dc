#include "documents/filling/request_items.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

/// An issued order filled from a received order of ALFA.
class RequestItemsByRights : public BooksTest {
protected:
    EditedDocument newOrder() {
        EditedDocument document(books.unit("OV"));
        document.header().set({{sypohb::prkod, "ALFA"},
                               {sypohb::prno, document.unit().partnerUnit()},
                               {sypohb::skstr, document.unit().moduleRow()[symods::skstr] == 1},
                               {sypohb::vystdat, session().gdatum},
                               {sypohb::phdat, session().gdatum}});
        document.newCopies();
        return document;
    }

    /// "quantity link cross-reference" of each item taken from `source`.
    QStringList taken(const DocumentNumber& source) {
        EditedDocument order = newOrder();
        ItemTarget target(order);
        PLNPZDOKL(target, source);
        QStringList items;
        for (const Record& row : order.items().clone().all())
            items << row[skpzhb::mnoz].toString() + " " + QString(row[skpzhb::aradek]).trimmed() + " " +
                         QString(row[skpzhb::krodkaz]).trimmed();
        return items;
    }
};

// A line of 5 A1 of which 2 stand ordered: the item takes 5, or the 2 under JENMNOBJE; it links back to the
// line by ARADEK and KRODKAZ, each left empty under its own right.
TEST_F(RequestItemsByRights, TheQuantityAndTheLinksFollowTheRights) {
    const DocumentNumber source = books.write(
        "OP",
        {{.kod = "A1", .mnoz = 5, .price = 100, .fields = {{skpzhb::mnobje, 2_d}, {skpzhb::mnreze, 0_d}}}});
    ASSERT_EQ(books.request(source)[skpzhb::mnobje], 2_d);
    const QString key = QString(books.request(source)[skpzhb::cislopz]).trimmed();
    const struct {
        const char* right;
        QString expected;
    } cases[] = {
        {"", "5 " + key + " " + key},
        {"JENMNOBJE", "2 " + key + " " + key},
        {"NEPLNARAD", "5  " + key},
        {"NEPLNKRODK", "5 " + key + " "},
    };
    for (const auto& c : cases) {
        for (const char* right : {"JENMNOBJE", "NEPLNARAD", "NEPLNKRODK"})
            firm.set(right, QString(right) == c.right, {"OV"});
        EXPECT_EQ(taken(source), QStringList{c.expected}) << c.right;
    }
}

// A received order whose lines another login cancelled meanwhile gives no item.
TEST_F(RequestItemsByRights, AnOrderCancelledMeanwhileGivesNothing) {
    const DocumentNumber source = books.write("OP", {{"A1", 5, 100}});
    ASSERT_EQ(taken(source).size(), 1);
    ASSERT_TRUE(books.cancel(source));
    EXPECT_TRUE(taken(source).isEmpty());
}

// An issued order receives; without PREBSESC it takes the serial numbers of the source line that carry no
// invoice key, on its own side, marked P where its unit's default level is POVO and unmarked otherwise.
TEST_F(RequestItemsByRights, AReceiptTakesTheSourcesSerialNumbersMarkedByItsDefaultLevel) {
    books.addItem("SN", {{skcisl::serno, true}});
    const DocumentNumber source =
        books.write("OP", {{.kod = "SN", .mnoz = 2, .price = 100, .serialNumbers = {"S1", "S2"}}});
    for (const QString level : {"POVO", "REZE"}) {
        books.changeUnit("OV", {{syjedn::urrez, level}});
        EditedDocument order = newOrder();
        ASSERT_TRUE(order.header()[sypohb::skstr]) << "a receipt";
        ItemTarget target(order);
        PLNPZDOKL(target, source);
        ASSERT_TRUE(order.serialNumbers());
        QStringList numbers;
        for (const Record& row : order.serialNumbers()->openAgain().all())
            numbers << row[skschb::scislo] + " " + QString(row[skschb::urrez]).trimmed() + " " +
                           (row[skschb::skstr] ? "in" : "out");
        numbers.sort();
        EXPECT_EQ(numbers,
                  level == u"POVO" ? QStringList({"S1 P in", "S2 P in"}) : QStringList({"S1  in", "S2  in"}))
            << level.toStdString();
    }
}

} // namespace
} // namespace tavelorn
