// The opening stock of the next year when the closed year uses up, after the closing, a layer that the next
// year has already issued from, or leaves less of it: those issues move to the next year's own receipts and
// to what the closed year still hands over, the latest first, an issue split where a layer cannot take it
// whole, and the opening line goes. What they have no room for stays issued of the opening stock, on a line
// of just that quantity.

#include "consistency/consistency.h"
#include "handles/skrohb.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "maintenance/closing/next_firm.h"
#include "maintenance/closing/stock_carry_over.h"
#include "maintenance/maintenance_test.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "platform/values/clock.h"
#include "support/bookkeeper.h"

#include <QTemporaryDir>

namespace tavelorn {
namespace {

using testing::IsEmpty;

/// The next year's own receipts of A1, latest last, what the next year issues, and what the run leaves.
struct RepairCase {
    const char* name;
    std::vector<std::tuple<Date, Decimal, Decimal>> receipts; ///< date, quantity, price
    Decimal issued;
    QStringList layers;
    Decimal cost;      ///< of the next year's issue
    QStringList lines; ///< the live lines of the opening stock document
    bool held;         ///< the user is told
    /// Pieces at 150 that the closed year receives on 21 December, after it sold the 13.
    Decimal boughtAgain = 0;
    /// Of the 13 pieces, what the closed year sells on 20 December.
    Decimal soldAfter = 13;
};

void PrintTo(const RepairCase& c, std::ostream* out) {
    *out << c.name;
}

class OpeningStockRepair : public testing::TestWithParam<RepairCase> {
protected:
    OpeningStockRepair() {
        Clock::set(DateTime(Date(2026, 12, 30), 10));
        books.changeUnit("FV", {{syjedn::dlvyd, true}});
        books.addItem("A1");
        // 13 pieces of A1 at 130 are left of the closed year.
        books.on({2026, 3, 2}).write("FP", {{"A1", 10, 100}});
        books.on({2026, 6, 1}).write("FP", {{"A1", 15, 130}});
        books.on({2026, 9, 1}).write("FV", {{"A1", 12, 200}});
        firm.database()
            .open(checklistTable)
            .insert({Change::named("UZAKCE", "SKL0101"), Change::named("UZSTAV", "ANO")});
        GENFIRMU(session().gfino, {Date(2026, 12, 31), nextFolder, 20270001});
        carryStock();
        nextBooks.emplace(next());
        nextBooks->changeUnit("FV", {{syjedn::dlvyd, true}});
    }
    ~OpeningStockRepair() override { Clock::set({}); }

    Database& next() const { return Database::at(nextFolder); }
    void carryStock() const {
        registry().call("PRENESCISL", {Value(session().gfino)});
        registry().call("PRENESSKLAD", {Value(checklistTable), Value("01"), Value("INTERN"), Value("395")});
    }
    /// What the issue's goods cost: the value of its draws.
    Decimal costOf(const DocumentNumber& issue) const {
        Decimal cost;
        for (const Record& row : Unit(next(), "SK", "01").open(skrohb::table).all())
            if (!row[skrohb::skstr] && row[skrohb::cislouc].startsWith(issue.padded()))
                cost += row[skrohb::skcena];
        return cost;
    }
    /// "3 / 390.00"
    QStringList openingLines() const {
        QStringList found;
        Cursor lines = Unit(next(), "ID", "01").open(skuchb::table, "cislouc");
        for (const Record& line : lines.startingWith(DocumentNumber("ID0100000000")))
            if (!line[skuchb::zruseno])
                found << line[skuchb::mnoz].toString() + " / " + line[skuchb::cena].toString(2);
        return found;
    }

    TestFirm firm{maintenanceModules};
    ScriptedPrompter script;
    Bookkeeper books{firm.database()};
    QTemporaryDir outside;
    QString nextFolder = asFolder(outside.path() + "/SKLAD2027");
    std::optional<Bookkeeper> nextBooks;
};

// The next year issues from the opening layer of 13 at 130 on 10 January. Then the closed year sells those 13
// pieces on 20 December. The run moves what it can and tells nothing: what stays issued of the opening stock
// is on a line of its own.
const RepairCase cases[]{
    // 5 at 140 received on 5 January take the 2 pieces: 280, and 3 pieces worth 420 are left.
    {"OneReceiptWithRoom", {{Date(2027, 1, 5), 5, 140}}, 2, {"3 / 420.00"}, 280, {}, false},
    // The latest receipt first: 1 at 150 of 6 January, then 1 at 140 of 5 January, the issue split.
    {"SplitOverTwoReceipts", {{Date(2027, 1, 5), 1, 140}, {Date(2027, 1, 6), 1, 150}}, 2, {}, 290, {}, false},
    // Of an issue of 10, 3 at 150 and 4 at 140 move, and 3 at 130 stay issued of the opening stock.
    {"SplitAndARestLeft",
     {{Date(2027, 1, 5), 4, 140}, {Date(2027, 1, 6), 3, 150}},
     10,
     {},
     1400,
     {"3 / 390.00"},
     false},
    // 1 piece takes 1 of 2, and the other stays on the opening line, which keeps only that piece.
    {"RoomForPart", {{Date(2027, 1, 5), 1, 140}}, 2, {}, 270, {"1 / 130.00"}, false},
    // Nothing can take any of it: the opening line keeps just what was issued of it.
    {"NoRoom", {}, 2, {}, 260, {"2 / 260.00"}, false},
    {"NoRoomAndAllIssued", {}, 13, {}, 1690, {"13 / 1690.00"}, false},
    // The closed year's own later receipt is carried first, and the issue moves onto its opening layer: the
    // next year holds 5 less the 2 issued, not 5 beside the 2 kept issued of the old line.
    {"OntoTheClosedYearsLaterReceipt", {}, 2, {"3 / 450.00"}, 300, {"5 / 750.00"}, false, 5},
    // The closed year sells 8 of the 13 and hands over 5 at 650.00, on a new line, after the next year issued
    // 7: the issue is split, 5 on the new line's layer and 2 left on a line of just 2 at 130, 260.00. The
    // issue still costs 7 × 130 = 910, and nothing of A1 is left.
    {"PartOfTheLayerStays", {}, 7, {}, 910, {"5 / 650.00", "2 / 260.00"}, false, 0, 8},
};

TEST_P(OpeningStockRepair, MovesTheNextYearsIssuesOffAnOpeningLayerThatTheClosedYearUsedUp) {
    const RepairCase& c = GetParam();
    for (const auto& [date, quantity, price] : c.receipts)
        nextBooks->on(date).write("FP", {{"A1", quantity, price}});
    const DocumentNumber issue = nextBooks->on({2027, 1, 10}).write("FV", {{"A1", c.issued, 200}});
    ASSERT_EQ(costOf(issue), c.issued * 130);
    books.on({2026, 12, 20}).write("FV", {{"A1", c.soldAfter, 200}});
    if (c.boughtAgain > 0)
        books.on({2026, 12, 21}).write("FP", {{"A1", c.boughtAgain, 150}});
    if (c.held)
        script.expect("zůstal u položek A1");

    carryStock();

    EXPECT_EQ(nextBooks->layers("A1"), c.layers);
    EXPECT_EQ(costOf(issue), c.cost);
    EXPECT_EQ(openingLines(), c.lines);
    EXPECT_EQ(nextBooks->balance("132"), nextBooks->stockValue()) << "the stock account is what is left";
    EXPECT_THAT(checkBooks(next()), IsEmpty());

    if (c.held)
        script.expect("zůstal u položek A1");
    carryStock();
    EXPECT_EQ(costOf(issue), c.cost) << "a second run has nothing more to move";
    EXPECT_EQ(nextBooks->layers("A1"), c.layers);
    EXPECT_EQ(openingLines(), c.lines);
    EXPECT_THAT(checkBooks(next()), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, OpeningStockRepair, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<RepairCase>& info) { return info.param.name; });

} // namespace
} // namespace tavelorn
