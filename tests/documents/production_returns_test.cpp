#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

using ProductionReturns = BooksTest;

// By hand: 2 of Q bought at 10 and 5 at 12; a production issues all 7, drawing 2 × 10 = 20 and 5 × 12 = 60 in
// that order. A return against that issue is costed from those two draws, oldest first, the draw that would
// overrun in proportion: 1 → 20 × 1/2 = 10; 2 → 20; 3 → 20 + 60 × 1/5 = 32, 10.67 a piece; 7 → 80, 11.43 a
// piece. A return that names no issue keeps its own price, 2 at 15 → 30, and at no price costs nothing.
TEST_F(ProductionReturns, AreCostedFromWhatTheirIssueDrewOldestFirst) {
    books.addItem("Q", {{skcisl::kodz, "MATER"}});
    books.addItem("P", {{skcisl::kodz, "VYROBK"}});
    books.write("FP", {{"Q", 2, 10}, {"Q", 5, 12}});
    const DocumentNumber order = books.write(
        "VY", {{.kod = "P", .mnoz = 1, .receipt = true, .fields = {{skpzhb::hlav, true}}}, {"Q", 7}});
    constexpr int issueLine = 1;
    books.permit(order, {{issueLine, 7}});
    ASSERT_EQ(books.request(order, issueLine)[skpzhb::dodano], 7_d);
    const QString issue = books.lines(order)[issueLine][skpzhb::cislopz];

    struct Case {
        Decimal mnoz;
        Decimal price;
        bool namesTheIssue;
        Decimal cena;
        Decimal djcena;
    };
    const std::vector<Case> cases{{1, 0, true, 10, 10},      {2, 0, true, 20, 10},
                                  {3, 0, true, 32, 10.67_d}, {7, 0, true, 80, 11.43_d},
                                  {2, 15, false, 30, 15},    {2, 0, false, 0, 0}};
    for (const Case& c : cases) {
        Changes fields;
        if (c.namesTheIssue)
            fields.push_back({skpzhb::aradek, issue});
        ASSERT_TRUE(books.add(
            order, {{.kod = "Q", .mnoz = c.mnoz, .price = c.price, .receipt = true, .fields = fields}}));
        const int line = int(books.lines(order).size()) - 1;
        books.permit(order, {{line, c.mnoz}});
        const QString key = books.lines(order).at(line)[skpzhb::cislopz];
        SCOPED_TRACE(("return of " + c.mnoz.toString() + (c.namesTheIssue ? " against the issue" : " alone"))
                         .toStdString());
        Cursor vouchers = books.unit("VY").open(skuchb::table, "cislopz");
        ASSERT_TRUE(vouchers.seek(key));
        EXPECT_EQ(vouchers[skuchb::mnoz], c.mnoz);
        EXPECT_EQ(vouchers[skuchb::cena], c.cena);
        EXPECT_EQ(vouchers[skuchb::djcena], c.djcena);
    }
}

} // namespace
} // namespace tavelorn
