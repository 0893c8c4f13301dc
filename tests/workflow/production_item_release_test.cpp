// What the release and the return of a production order's items answer and leave: 2 × P (the product,
// received) from 10 × M (the component), with 20 M in stock.

#include "core/access/edit_lock.h"
#include "core/messages.h"
#include "documents/module.h"
#include "handles/skpzhb.h"
#include "handles/state_definition.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"
#include "trade/module.h"
#include "ui/module.h"
#include "workflow/actions/production/item_return.h"
#include "workflow/actions/production/release.h"
#include "workflow/module.h"
#include "workflow/states/state_tables.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

namespace st = state_definition;

class ProductionItemRelease : public testing::Test {
protected:
    ProductionItemRelease() {
        books.addItem("M");
        books.addItem("P");
        books.write("FP", {{"M", 20, 10}});
        order = books.write(
            "VY", {{.kod = "P", .mnoz = 2, .receipt = true, .fields = {{skpzhb::hlav, true}}}, {"M", 10}});
        enterFirstState(order);
    }
    /// The order's current state, given the stock flags.
    void currentStateAllows(bool during, bool after, bool received) {
        Cursor states = openStates(books.unit("VY"));
        ASSERT_TRUE(states.seek(books.header(order)[sypohb::stav]));
        states.update(
            {{st::predvyd, false}, {st::prubvyd, during}, {st::povyd, after}, {st::poprij, received}});
    }
    /// "code MNOZ/MNOBJE/MNPOVO/DODANO/MNOZOPR" of each stored item, in their order.
    QStringList levels() {
        QStringList rows;
        for (const Record& row : books.lines(order))
            if (!row[skpzhb::zruseno])
                rows << QString("%1 %2/%3/%4/%5/%6")
                            .arg(QString(row[skpzhb::kod]).trimmed(), row[skpzhb::mnoz].toString(0),
                                 row[skpzhb::mnobje].toString(0), row[skpzhb::mnpovo].toString(0),
                                 row[skpzhb::dodano].toString(0), row[skpzhb::mnozopr].toString(0));
        return rows;
    }

    TestFirm firm{{registerRules, registerUi, registerDocuments, registerTrade, registerWorkflow}};
    Bookkeeper books{firm.database()};
    DocumentNumber order;
};

TEST_F(ProductionItemRelease, AMissingOrderIsNeitherReleasedNorReturned) {
    currentStateAllows(true, true, true);
    const DocumentNumber missing("VY0199999999");
    ScriptedPrompter script;
    EXPECT_FALSE(releaseItems(books.unit("VY"), missing, "!HLAV", ""));
    EXPECT_FALSE(releaseItems(books.unit("VY"), missing, "HLAV", ""));
    for (int type : {1, 4})
        VRACENI(books.unit("VY"), type, missing);
    EXPECT_TRUE(script.messages().empty());
    EXPECT_TRUE(books.lines(missing).empty());
}

// Another login holds the order: the release is refused before anything is raised.
TEST_F(ProductionItemRelease, AnOrderHeldByAnotherLoginIsNotReleased) {
    currentStateAllows(true, false, false);
    const QStringList before = levels();
    const Lock other = holdSessionSign("JINYUZIV");
    Cursor header = books.unit("VY").open(sypohb::table, "DOKLAD");
    ASSERT_TRUE(header.seek(order));
    header.update({{sypohb::ajmeno, QString("JINYUZIV")}});
    ScriptedPrompter script;
    script.expect("");
    EXPECT_FALSE(releaseItems(books.unit("VY"), order, "!HLAV", ""));
    EXPECT_EQ(levels(), before);
    EXPECT_EQ(books.header(order)[sypohb::ajmeno], "JINYUZIV");
}

// Components go back only in a state during their issue, the product only in one after the issue and the
// receipt; otherwise the state's message and nothing written.
TEST_F(ProductionItemRelease, AReturnThatTheStateDoesNotAllowWritesNothing) {
    ASSERT_TRUE(books.permit(order, {{.line = 1, .mnoz = 10}}));
    const QStringList before = levels();
    currentStateAllows(false, true, true);
    {
        ScriptedPrompter script;
        script.expect(messageText("STAVY", 21));
        VRACENI(books.unit("VY"), 1, order);
    }
    currentStateAllows(true, true, false);
    {
        ScriptedPrompter script;
        script.expect(messageText("STAVY", 20));
        VRACENI(books.unit("VY"), 4, order);
    }
    EXPECT_EQ(levels(), before);
}

// 10 M issued, 4 of them returned before: the return takes back 6 by a receipt row of 6 (counted as wholly
// returned, priced -6 × DJCENA) and asks for 6 again; the source counts 4 + 6 = 10 returned. On the unit's
// level OBJE the request of 6 is ordered. A second return finds nothing.
TEST_F(ProductionItemRelease, AReturnTakesBackWhatIsIssuedAndNotReturnedAndAsksForItAgain) {
    ASSERT_TRUE(books.permit(order, {{.line = 1, .mnoz = 10}}));
    books.changeUnit("VY", {{syjedn::urrez, QString("OBJE")}});
    {
        Cursor items = books.unit("VY").open(skpzhb::table, "CISLOPZ");
        ASSERT_TRUE(items.seek(books.lines(order)[1][skpzhb::cislopz]));
        items.update({{skpzhb::mnozopr, 4}});
    }
    currentStateAllows(true, false, false);
    const Decimal price = books.lines(order)[1][skpzhb::djcena];
    {
        ScriptedPrompter script;
        script.expect(messageText("SYSTEM", 106));
        VRACENI(books.unit("VY"), 1, order);
    }
    const std::vector<Record> lines = books.lines(order);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1][skpzhb::mnozopr], 10);
    const Record& back = lines[2];
    EXPECT_EQ(QString(back[skpzhb::kod]).trimmed(), "M");
    EXPECT_EQ(back[skpzhb::mnoz], 6);
    EXPECT_EQ(back[skpzhb::mnozopr], 6);
    EXPECT_TRUE(back[skpzhb::skstr]) << "back into stock";
    EXPECT_EQ(back[skpzhb::aradek], lines[1][skpzhb::cislopz]);
    EXPECT_EQ(back[skpzhb::cena], Decimal(-6) * price);
    const Record& again = lines[3];
    EXPECT_EQ(QString(again[skpzhb::kod]).trimmed(), "M");
    EXPECT_EQ(again[skpzhb::mnoz], 6);
    EXPECT_EQ(again[skpzhb::mnozopr], 0);
    EXPECT_FALSE(again[skpzhb::skstr]);
    EXPECT_TRUE(QString(again[skpzhb::aradek]).trimmed().isEmpty());
    EXPECT_EQ(again[skpzhb::cena], Decimal(6) * price);
    EXPECT_EQ(again[skpzhb::mnobje], 6);

    {
        ScriptedPrompter script;
        script.expect(messageText("SYSTEM", 106));
        VRACENI(books.unit("VY"), 1, order);
    }
    EXPECT_EQ(books.lines(order).size(), 4u) << "nothing is left to return";
}

// Another order issues 8 M, so 20 - 10 - 8 = 2 are free. With the unit's level POVO, the request of the 10
// returned gets 2 released and 8 ordered.
TEST_F(ProductionItemRelease, ARepeatRequestIsReleasedAsFarAsFreeStockGoesAndOrderedBeyond) {
    const DocumentNumber other = books.write(
        "VY", {{.kod = "P", .mnoz = 1, .receipt = true, .fields = {{skpzhb::hlav, true}}}, {"M", 8}});
    ASSERT_TRUE(books.permit(other, {{.line = 1, .mnoz = 8}}));
    ASSERT_TRUE(books.permit(order, {{.line = 1, .mnoz = 10}}));
    books.changeUnit("VY", {{syjedn::urrez, QString("POVO")}});
    currentStateAllows(true, false, false);
    {
        ScriptedPrompter script;
        script.expect(messageText("SYSTEM", 106));
        VRACENI(books.unit("VY"), 1, order);
    }
    const std::vector<Record> lines = books.lines(order);
    ASSERT_EQ(lines.size(), 4u);
    const Record& again = lines[3];
    EXPECT_EQ(again[skpzhb::mnoz], 10);
    EXPECT_EQ(again[skpzhb::mnobje], 8);
    EXPECT_EQ(Decimal(again[skpzhb::mnpovo]) + Decimal(again[skpzhb::dodano]), 2)
        << "released, and delivered where the unit delivers at once";
}

} // namespace
} // namespace tavelorn
