// The user's choice of what goes back of a production order's issued components: 2 × P (the product) from
// 10 × M and 4 × N, all of them issued, 20 M and 10 N bought in. The unit only orders a repeat request, so
// that nothing of it is issued again and offered for return.

#include "core/messages.h"
#include "documents/framework/document_state.h"
#include "documents/module.h"
#include "handles/skpzhb.h"
#include "handles/state_definition.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/row_colours.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"
#include "workflow/actions/production/item_return.h"
#include "workflow/module.h"
#include "workflow/states/state_tables.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

namespace st = state_definition;

class ReturnChoice : public testing::Test {
protected:
    ReturnChoice() {
        books.addItem("M");
        books.addItem("N");
        books.addItem("P");
        books.addLocation("99");
        books.write("FP", {{"M", 20, 10}, {"N", 10, 5}});
        books.changeUnit("VY", {{syjedn::urrez, QString("OBJE")}, {syjedn::loknovad, QString("99")}});
        order = books.write("VY", {{.kod = "P", .mnoz = 2, .receipt = true, .fields = {{skpzhb::hlav, true}}},
                                   {"M", 10},
                                   {"N", 4}});
        enterFirstState(order);
        EXPECT_TRUE(books.permit(order, {{.line = 1, .mnoz = 10}, {.line = 2, .mnoz = 4}}));
        Cursor states = openStates(books.unit("VY"));
        EXPECT_TRUE(states.seek(books.header(order)[sypohb::stav]));
        states.update({{st::prubvyd, true}});
    }

    /// The chosen return, its window left open for the test.
    User& open() {
        user.start([this] { VRACENI(books.unit("VY"), 2, order); });
        EXPECT_EQ(user.title(), "Vracení položek výrobního příkazu");
        return user;
    }
    User& typeQuantity(int row, const QString& quantity) {
        return user.clickCell("polozky", row, "Množství").press("CTRL+A").type(quantity + "\n");
    }
    void saved() { user.click("Uložit").sees(messageText("SYSTEM", 106)).click("OK"); }

    /// "code location MNOZ opr MNOZOPR P|V" of each live item, in the order of their keys.
    QStringList rows() const {
        QStringList found;
        for (const Record& row : books.lines(order))
            found << QString("%1 %2 %3 opr %4 %5")
                         .arg(QString(row[skpzhb::kod]).trimmed(), QString(row[skpzhb::lokace]).trimmed(),
                              row[skpzhb::mnoz].toString(0), row[skpzhb::mnozopr].toString(0),
                              row[skpzhb::skstr] ? "P" : "V");
        return found;
    }

    TestFirm firm{{registerRules, registerUi, registerDocuments, registerTrade, registerWorkflow}};
    Bookkeeper books{firm.database()};
    DocumentNumber order;
    User user;
};

const QStringList untouched{"P 01 2 opr 0 P", "M 01 10 opr 0 V", "N 01 4 opr 0 V"};

/// The colours of the row's "Kód" cell by name: "white on blue" or "black on white", else as drawn. The
/// text's colour is its ink: a one-letter code has more smoothed edge than full pixels.
QString coloursOf(int row) {
    const RowColours cell{rowInks("polozky", row).at(2), rowColours("polozky", row).at(2).background};
    const auto named = [](const QString& colour) {
        const auto channel = [&](int at) { return colour.mid(at, 2).toInt(nullptr, 16); };
        const int red = channel(1), green = channel(3), blue = channel(5);
        if (std::min({red, green, blue}) >= 224)
            return QString("white");
        if (std::max({red, green, blue}) <= 96)
            return QString("black");
        if (blue >= 128 && std::max(red, green) <= 64)
            return QString("blue");
        return colour;
    };
    return named(cell.text) + " on " + named(cell.background);
}

// The toggle's caption follows the current row; each marking button gives the grid the focus back; the first
// four columns take nothing typed.
TEST_F(ReturnChoice, TheButtonsMarkAndUnmarkAndTheToggleFollowsTheCurrentRow) {
    open();
    EXPECT_EQ(user.headers("polozky"), (QStringList{"Typ", "Lokace", "Kód", "Popis", "Množství"}));
    EXPECT_EQ(user.column("polozky", "Kód"), (QStringList{"M", "N"}));
    EXPECT_EQ(user.column("polozky", "Množství"), (QStringList{"10,000", "4,000"}));
    EXPECT_EQ(user.text("vrat"), "Nevracet") << "every row comes marked";
    EXPECT_EQ(user.text("vse"), "Vrátit vše");
    EXPECT_EQ(user.text("nic"), "Nevracet nic");
    EXPECT_EQ(user.text("uloz"), "Uložit");
    EXPECT_EQ(user.text("konec"), "Skončit");

    user.pickRow("polozky", 0).click("vrat");
    EXPECT_EQ(user.column("polozky", "Množství"), (QStringList{"0,000", "4,000"}));
    EXPECT_EQ(user.text("vrat"), "Vrátit");
    EXPECT_EQ(user.focus(), "polozky");
    user.pickRow("polozky", 1);
    EXPECT_EQ(user.text("vrat"), "Nevracet") << "the second row is still marked";
    user.pickRow("polozky", 0).click("vrat");
    EXPECT_EQ(user.column("polozky", "Množství"), (QStringList{"10,000", "4,000"}))
        << "marked again with all that can go back";
    EXPECT_EQ(user.text("vrat"), "Nevracet");

    user.click("nic");
    EXPECT_EQ(user.column("polozky", "Množství"), (QStringList{"0,000", "0,000"}));
    EXPECT_EQ(user.focus(), "polozky");
    EXPECT_EQ(user.text("vrat"), "Vrátit");
    user.click("vse");
    EXPECT_EQ(user.column("polozky", "Množství"), (QStringList{"10,000", "4,000"}));
    EXPECT_EQ(user.focus(), "polozky");
    typeQuantity(0, "4").click("vse");
    EXPECT_EQ(user.column("polozky", "Množství"), (QStringList{"10,000", "4,000"}))
        << "a typed part gives way to all that can go back";

    for (const char* column : {"Typ", "Lokace", "Kód", "Popis"}) {
        SCOPED_TRACE(column);
        const QStringList before = user.column("polozky", column);
        user.clickCell("polozky", 0, column).type("X\n");
        EXPECT_EQ(user.column("polozky", column), before);
    }
    user.press("ESC");
    EXPECT_TRUE(user.windows().filter("Vracení položek").isEmpty()) << "Esc closes the window";
    EXPECT_EQ(rows(), untouched);
}

// Away from the current row, which shows the selection, a marked row is white on blue and another black on
// white.
TEST_F(ReturnChoice, MarkedRowsAreWhiteOnBlue) {
    open().pickRow("polozky", 0).click("vrat").pickRow("polozky", 1).click("vrat").pickRow("polozky", 0);
    EXPECT_EQ(coloursOf(1), "black on white") << "an unmarked row";
    user.click("vrat").pickRow("polozky", 1);
    EXPECT_EQ(coloursOf(0), "white on blue") << "a marked row";
    user.click("Skončit");
}

// With the unit's faulty-goods location 99: rows marked before the box is ticked keep 01, rows marked after
// it show 99; "Nevracet nic" and a quantity of 0 put back 01, where the row was issued from.
TEST_F(ReturnChoice, OnlyRowsMarkedAsFaultyShowTheFaultyGoodsLocation) {
    open().check("jakovad");
    EXPECT_EQ(user.column("polozky", "Lokace"), (QStringList{"01", "01"}));
    user.pickRow("polozky", 1).click("vrat").pickRow("polozky", 1).click("vrat");
    EXPECT_EQ(user.column("polozky", "Lokace"), (QStringList{"01", "99"}));
    user.click("vse");
    EXPECT_EQ(user.column("polozky", "Lokace"), (QStringList{"99", "99"}));
    typeQuantity(0, "0");
    EXPECT_EQ(user.column("polozky", "Lokace"), (QStringList{"01", "99"}));
    EXPECT_EQ(user.column("polozky", "Množství"), (QStringList{"0,000", "4,000"}));
    user.pickRow("polozky", 0);
    EXPECT_EQ(user.text("vrat"), "Vrátit") << "a quantity of 0 unmarks the row";
    user.click("nic");
    EXPECT_EQ(user.column("polozky", "Lokace"), (QStringList{"01", "01"}));
    typeQuantity(1, "3");
    EXPECT_EQ(user.column("polozky", "Lokace"), (QStringList{"01", "99"}))
        << "a quantity typed marks the row";
    user.pickRow("polozky", 1);
    EXPECT_EQ(user.text("vrat"), "Nevracet");
    user.click("Skončit");
    EXPECT_EQ(rows(), untouched);
}

TEST_F(ReturnChoice, WithoutAFaultyGoodsLocationTheTickedBoxLeavesTheLocations) {
    books.changeUnit("VY", {{syjedn::loknovad, QString()}});
    open().check("jakovad").click("nic").click("vse");
    EXPECT_EQ(user.column("polozky", "Lokace"), (QStringList{"01", "01"}));
    user.pickRow("polozky", 0).click("vrat").pickRow("polozky", 0).click("vrat");
    EXPECT_EQ(user.column("polozky", "Lokace"), (QStringList{"01", "01"}));
    user.click("Skončit");
}

// The spinner of M takes 0 to 10, what is issued of it.
TEST_F(ReturnChoice, TheQuantityStaysBetweenNothingAndWhatIsIssued) {
    open();
    typeQuantity(0, "11").sees("Zadejte číslo od 0 do 10");
    EXPECT_NE(user.column("polozky", "Množství")[0], "11,000") << "more than was issued";
    user.press("ESC");
    typeQuantity(0, "-1");
    EXPECT_EQ(user.column("polozky", "Množství")[0], "1,000") << "a range from 0 takes no minus sign";
    user.click("Skončit");
    EXPECT_EQ(rows(), untouched);
}

// 4 of M go back and 6 stay issued, offered again by the next return. N unmarked is not written.
TEST_F(ReturnChoice, APartOfTheIssuedQuantityGoesBackAsTyped) {
    open();
    typeQuantity(0, "4");
    EXPECT_EQ(user.column("polozky", "Množství"), (QStringList{"4,000", "4,000"}));
    user.pickRow("polozky", 1).click("vrat");
    saved();
    EXPECT_EQ(rows(), (QStringList{"P 01 2 opr 0 P", "M 01 10 opr 4 V", "N 01 4 opr 0 V", "M 01 4 opr 4 P",
                                   "M 01 4 opr 0 V"}));
    open();
    EXPECT_EQ(user.column("polozky", "Kód"), (QStringList{"M", "N"}));
    EXPECT_EQ(user.column("polozky", "Množství"), (QStringList{"6,000", "4,000"}));
    user.click("Skončit");
}

TEST_F(ReturnChoice, NothingMarkedReturnsNothing) {
    user.start([this] { VRACENI(books.unit("VY"), 3, order); });
    ASSERT_EQ(user.title(), "Vracení položek výrobního příkazu") << "the other chosen return";
    user.click("Skončit");
    open().click("nic");
    saved();
    EXPECT_EQ(rows(), untouched);
}

// Another user cancels N, and with it its delivery, while the window is open: it is left out, M goes back.
TEST_F(ReturnChoice, AnItemCancelledMeanwhileIsLeftOutAndTheRestGoesBack) {
    firm.set("DELDODL", true, {"VY"});
    open();
    ASSERT_TRUE(books.cancel(order, 2));
    ASSERT_EQ(rows(), (QStringList{"P 01 2 opr 0 P", "M 01 10 opr 0 V"}));
    saved();
    EXPECT_EQ(rows(),
              (QStringList{"P 01 2 opr 0 P", "M 01 10 opr 10 V", "M 01 10 opr 10 P", "M 01 10 opr 0 V"}));
}

// Another user's return has taken all 10 M back while the window still offers them: they are not returned a
// second time, which would put into stock what is no longer issued.
TEST_F(ReturnChoice, WhatWasReturnedMeanwhileIsNotReturnedAgain) {
    open().pickRow("polozky", 1).click("vrat");
    {
        Cursor items = books.unit("VY").open(skpzhb::table, "CISLOPZ");
        ASSERT_TRUE(items.seek(books.lines(order)[1][skpzhb::cislopz]));
        items.update({{skpzhb::mnozopr, 10}});
    }
    saved();
    EXPECT_EQ(rows(), (QStringList{"P 01 2 opr 0 P", "M 01 10 opr 10 V", "N 01 4 opr 0 V"}));
}

// An order with nothing issued: the window has no current row, and each marking button says so.
TEST_F(ReturnChoice, WithoutACurrentRowTheMarkingButtonsSaySo) {
    order = books.write(
        "VY", {{.kod = "P", .mnoz = 1, .receipt = true, .fields = {{skpzhb::hlav, true}}}, {"M", 5}});
    enterFirstState(order);
    open();
    EXPECT_TRUE(user.rows("polozky").empty());
    for (const char* button : {"vrat", "vse", "nic"}) {
        SCOPED_TRACE(button);
        user.click(button).sees(messageText("POLOZKY", 60));
        if (user.isAsked(messageText("POLOZKY", 60)))
            user.click("OK");
    }
    user.click("Skončit");
}

// Each button answers to its own letter; the toggle keeps its letter as its caption turns, from "Nevracet" on
// the rows marked as the window opens to "Vrátit". A letter that the menu bar
// has beside this window goes to another of the caption's own.
TEST_F(ReturnChoice, ItsButtonsTakeTheirAccessKeys) {
    open();
    const AccessKeyList bar = user.menuBarKeys();
    const auto expectKeys = [&](const AccessKeyList& wanted) {
        const AccessKeyList keys = user.accessKeys();
        for (const auto& [letter, caption] : wanted) {
            SCOPED_TRACE(caption.toStdString());
            const bool barHasIt =
                std::any_of(bar.begin(), bar.end(), [&](const auto& key) { return key.first == letter; });
            if (barHasIt)
                EXPECT_TRUE(std::any_of(keys.begin(), keys.end(),
                                        [&](const auto& key) { return key.second == caption; }));
            else
                EXPECT_THAT(keys, testing::Contains(std::pair{letter, caption}));
        }
    };
    expectKeys(
        {{'v', "Nevracet"}, {'e', "Vrátit vše"}, {'n', "Nevracet nic"}, {'u', "Uložit"}, {'s', "Skončit"}});
    user.click("Nevracet");
    expectKeys({{'v', "Vrátit"}});
    user.click("Skončit");
}

} // namespace
} // namespace tavelorn
