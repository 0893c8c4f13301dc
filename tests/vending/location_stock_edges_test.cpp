// The stock of a machine's location before a document, the document's movement and the stock after it, as a
// document layout's formulas call them, over stock movements written straight into the store.

#include "placement_figures.h"

#include "handles/skzbhb.h"
#include "platform/formula/variables.h"
#include "platform/values/array.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

const QString statement = "ID0100000009";

class LocationStockEdges : public PlacementFigures {
protected:
    LocationStockEdges() {
        for (const char* code : {"KEL2", "KEL3", "KEL4"})
            firm.unit("SK").open(skcisl::table).insert({{skcisl::kod, code}, {skcisl::komodita, "KELIMKY"}});
        firm.unit("SK").open(skcisl::table).insert({{skcisl::kod, "BEZ"}});
        workAreas::add("doklad", firm.unit("SK").open(sypohb::table));
        workAreas::select("doklad");
    }

    /// A movement of the stock: positive a receipt, negative an issue.
    void move(const QString& location, const QString& code, Decimal quantity, Date day,
              const QString& document, bool cancelled = false) {
        firm.unit("SK")
            .open(skzbhb::table)
            .insert({{skzbhb::cislopz, document + QString::number(++moves_).rightJustified(8, u'0')},
                     {skzbhb::lokace, location},
                     {skzbhb::kod, code},
                     {skzbhb::mnoz, quantity.abs()},
                     {skzbhb::skstr, quantity > 0},
                     {skzbhb::datusk, day},
                     {skzbhb::zruseno, cancelled}});
    }

    /// The array's rows whose first column is not empty, each its four cells, and the caller's table still
    /// selected.
    static QStringList stock() {
        EXPECT_EQ(workAreas::selected(), "DOKLAD") << "the caller's table stays selected";
        QStringList rows;
        const std::optional<Value> found = variables::find("DolvinaStav");
        if (!found) {
            ADD_FAILURE() << "no array";
            return rows;
        }
        const Array array = found->array();
        EXPECT_EQ(array.rows(), 30);
        EXPECT_EQ(array.columns(), 4);
        for (int row = 1; row <= array.rows(); ++row) {
            if (array.at(row, 1).text().trimmed().isEmpty())
                continue;
            QStringList cells{QString::number(row), array.at(row, 1).text().trimmed()};
            for (int column = 2; column <= 4; ++column)
                cells << array.at(row, column).as<Decimal>().toString();
            rows << cells.join(' ');
        }
        return rows;
    }

    /// L1 before 10.8.: cups 20 in and 8 out, beans 2 in (half a kilogram out cancelled), 7 of an item of no
    /// commodity, bars 4 out; 100 cups come in only on 11.8. The statement moves 3 cups into L1 on 9.8., a
    /// kilogram of beans out of it on 10.8. and a bar out on 10.8., and 2 cups into L2 on 10.8.
    void saveLocation() {
        move("L1", "KEL", 20, august(1), "FP0100000001");
        move("L1", "TATRANKA", -4, august(2), "ID0100000001");
        move("L1", "ZRNA", 2, august(3), "FP0100000001");
        move("L1", "ZRNA", Decimal::fromScaled(-5, 1), august(4), "ID0100000002", true);
        move("L1", "KEL", -8, august(5), "ID0100000003");
        move("L1", "BEZ", 7, august(6), "FP0100000001");
        move("L1", "KEL", 3, august(9), statement);
        move("L1", "ZRNA", -1, august(10), statement);
        move("L1", "TATRANKA", -1, august(10), statement);
        move("L2", "KEL", 2, august(10), statement);
        move("L1", "KEL", 100, august(11), "FP0100000002");
    }

private:
    int moves_ = 0;
};

// By commodity, in code order: beans 2 before, −1 by the statement, 1 after; cups 20 − 8 before (the
// statement's 3 of 9.8. lie before the day but are its own), 3 + 2 by it (its 2 at L2 as well), 17 after;
// bars −4 and −1; sugar nothing. The item of no commodity and the cancelled movement count nowhere. By item,
// of the commodities counted by the piece: only the cups, as the bars' stock and movement are both below 0.
TEST_F(LocationStockEdges, TheStockBeforeTheStatementItsMovementAndTheStockAfter) {
    saveLocation();
    EXPECT_EQ(run(R"(GENKAVAVYKAZKOMO("L1", {10.8.2026}, ")" + statement + R"("))"), Value(true));
    EXPECT_THAT(stock(),
                ElementsAre("1 CUKR 0 0 0", "2 KAVA 2 -1 1", "3 KELIMKY 12 5 17", "4 TYCINKY -4 -1 -5"));
    EXPECT_EQ(run(R"(GENKAVAVYKAZ("L1", {10.8.2026}, ")" + statement + R"("))"), Value(true));
    EXPECT_THAT(stock(), ElementsAre("1 KEL 12 5 17"));
    EXPECT_EQ(run("DELKAVAVYKAZ()"), Value(true));
    EXPECT_FALSE(variables::exists("DolvinaStav"));
    EXPECT_EQ(run("DELKAVAVYKAZ()"), Value(true));
}

// Asked a day later, the statement's movements of 10.8. lie before the day too: its kilogram of beans taken
// out of L1 stays in its own column and not in the stock before; its 2 cups into L2 were never L1's stock
// before and are not taken off it.
TEST_F(LocationStockEdges, TheStatementsMovementsBeforeTheDayStandOnlyInItsOwnColumn) {
    saveLocation();
    ASSERT_EQ(run(R"(GENKAVAVYKAZKOMO("L1", {11.8.2026}, ")" + statement + R"("))"), Value(true));
    EXPECT_THAT(stock(),
                ElementsAre("1 CUKR 0 0 0", "2 KAVA 2 -1 1", "3 KELIMKY 12 5 17", "4 TYCINKY -4 -1 -5"));
    ASSERT_EQ(run(R"(GENKAVAVYKAZ("L1", {11.8.2026}, ")" + statement + R"("))"), Value(true));
    EXPECT_THAT(stock(), ElementsAre("1 KEL 12 5 17"));
}

// Only the first 30 commodities in code order have a row. A location of three items after one of five
// leaves rows 4 and 5 empty.
TEST_F(LocationStockEdges, ThirtyRowsAtMostAndAShorterListClearsTheRest) {
    for (int k = 1; k <= 27; ++k)
        firm.unit("SK")
            .open(skkomo::table)
            .insert({{skkomo::komodita, QString("X%1").arg(k, 2, 10, QChar('0'))}});
    ASSERT_EQ(run(R"(GENKAVAVYKAZKOMO("L9", {10.8.2026}, "NIC"))"), Value(true));
    QStringList thirty;
    for (const char* code : {"CUKR", "KAVA", "KELIMKY", "TYCINKY"})
        thirty << QString::number(thirty.size() + 1) + " " + code + " 0 0 0";
    for (int k = 1; k <= 26; ++k)
        thirty << QString("%1 X%2 0 0 0").arg(k + 4).arg(k, 2, 10, QChar('0'));
    EXPECT_EQ(stock(), thirty);

    for (const char* code : {"KEL", "KEL2", "KEL3", "KEL4", "TATRANKA"})
        move("L3", code, 1, august(1), "FP0100000001");
    for (const char* code : {"KEL2", "KEL3", "TATRANKA"})
        move("L4", code, 2, august(1), "FP0100000001");
    ASSERT_EQ(run(R"(GENKAVAVYKAZ("L3", {10.8.2026}, "NIC"))"), Value(true));
    EXPECT_EQ(stock().size(), 5);
    ASSERT_EQ(run(R"(GENKAVAVYKAZ("L4", {10.8.2026}, "NIC"))"), Value(true));
    EXPECT_THAT(stock(), ElementsAre("1 KEL2 2 0 2", "2 KEL3 2 0 2", "3 TATRANKA 2 0 2"));
    ASSERT_EQ(run(R"(GENKAVAVYKAZ("L9", {10.8.2026}, "NIC"))"), Value(true));
    EXPECT_THAT(stock(), ElementsAre()) << "a location without movements clears every row";
}

// By item, the codes stand in the order they were met: the location's movements by their day, then the
// statement's own codes that the location did not hold before. A code held at 0 before and brought in by
// the statement is listed.
TEST_F(LocationStockEdges, TheItemsStandInTheOrderTheyWereMet) {
    move("L5", "KEL2", 1, august(2), "FP0100000001");
    move("L5", "KEL", 2, august(1), "FP0100000001");
    move("L5", "KEL4", 3, august(3), "FP0100000001");
    move("L5", "KEL4", -3, august(4), "ID0100000001");
    move("L5", "KEL3", 4, august(10), statement);
    move("L5", "KEL4", 5, august(10), statement);
    ASSERT_EQ(run(R"(GENKAVAVYKAZ("L5", {10.8.2026}, ")" + statement + R"("))"), Value(true));
    EXPECT_THAT(stock(), ElementsAre("1 KEL 2 0 2", "2 KEL2 1 0 1", "3 KEL4 0 5 5", "4 KEL3 0 4 4"));
}

} // namespace
} // namespace tavelorn
