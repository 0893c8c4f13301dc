// The choice of a partner's orders to invoice, a list of document headers rather than items: what it
// shows, and a ticked header drawn as a ticked item is.

#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/row_colours.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using namespace testing;

/// Three permitted orders of ALFA in OP01 and, second, one of BETA, and a user at a new invoice of ALFA.
struct OrderChoiceView : Test {
    OrderChoiceView() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addPartner("BETA");
        books.write("FP", {{"A1", 100, 50}});
        for (const char* partner : {"ALFA", "BETA", "ALFA", "ALFA"}) {
            orders.push_back(books.write("OP", {{"A1", 2, 100}}, {.partner = partner}));
            books.permit(orders.back());
        }
    }

    /// The background of every cell of the row, or "mixed".
    static QString backgroundOf(int row) {
        QStringList backgrounds;
        for (const RowColours& cell : rowColours("polozky", row))
            backgrounds << cell.background;
        backgrounds.removeDuplicates();
        return backgrounds.size() == 1 ? backgrounds[0] : "mixed";
    }

    TestFirm firm{{registerRules, registerUi, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    std::vector<DocumentNumber> orders;
    User user;
};

// The list holds the headers of ALFA's three orders by their numbers and not BETA's, though it has no item
// code to relate to the goods. With the first ticked and the current row on the third, the first is drawn
// on blue and the second, not ticked, on white.
TEST_F(OrderChoiceView, ShowsThePartnersOrderHeadersAndDrawsTheTickedOne) {
    user.start([] { openNewDocument("FV", "01"); }).page("Plátce").type("prkod", "ALFA");
    user.click("preber").choose("z vybraných objednávek");
    ASSERT_EQ(user.title(), "Výběr opravovaných položek");
    const std::vector<QStringList> rows = user.rows("polozky");
    ASSERT_EQ(rows.size(), 3u);
    for (const auto& [row, order] : {std::pair{0, 0}, {1, 2}, {2, 3}})
        EXPECT_EQ(rows[row].value(0), books.header(orders[order])[sypohb::cislodokl].toString())
            << rows[row].join('|').toStdString();
    user.pickRow("polozky", 0).click("vyber").pickRow("polozky", 2);
    EXPECT_EQ(backgroundOf(0), "#0000ff");
    EXPECT_EQ(backgroundOf(1), "#ffffff");
    user.click("Pokračovat");
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

} // namespace
} // namespace tavelorn
