// The stock carried into the next firm by its routine's registered name, where the year's own story does not
// look: the stock limits, the closing marks of the next firm's locations, and what each line takes from the
// document that made its layer.

#include "core/writes/write_context.h"
#include "handles/skjelo.h"
#include "handles/sklohi.h"
#include "handles/skrohb.h"
#include "handles/skstlo.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "maintenance/closing/carry_over.h"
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

using testing::ElementsAre;

const DocumentNumber opening("ID0100000000");

class StockCarryOverEdges : public testing::Test {
protected:
    StockCarryOverEdges() {
        Clock::set(DateTime(Date(2026, 12, 30), 10));
        books.changeUnit("FV", {{syjedn::dlvyd, true}});
        books.addItem("A1");
        books.addItem("B2");
        books.addLocation("02");
    }
    ~StockCarryOverEdges() override { Clock::set({}); }

    Database& open() const { return firm.database(); }
    Database& next() const { return Database::at(nextFolder); }
    void tick(Database& firm, const QStringList& rows) const {
        Cursor checklist = firm.open(checklistTable);
        for (const QString& row : rows)
            checklist.insert({Change::named("UZAKCE", row), Change::named("UZSTAV", "ANO")});
    }
    void makeNextFirm() const { GENFIRMU(session().gfino, {Date(2026, 12, 31), nextFolder, 20270001}); }
    void carryStock() const {
        registry().call("PRENESCISL", {Value(session().gfino)});
        carryStockOnly();
    }
    /// The stock step alone, as a run again with only the stock ticked calls it.
    void carryStockOnly() const {
        registry().call("PRENESSKLAD", {Value(checklistTable), Value("01"), Value("INTERN"), Value("395")});
    }
    static Cursor limits(Database& firm) { return Unit(firm, "ID", "01").open(skstlo::table, "kod"); }
    static void setLimit(Database& firm, const QString& location, const QString& item, int low, int high,
                         DateTime changed) {
        Cursor rows = limits(firm);
        const Changes values{{skstlo::minstav, Decimal(low)},
                             {skstlo::maxstav, Decimal(high)},
                             {skstlo::datzada, changed},
                             {skstlo::datopra, changed}};
        if (rows.seek(location, item))
            rows.update(values);
        else {
            rows.insert({{skstlo::lokace, location}, {skstlo::kod, item}});
            rows.seek(location, item);
            rows.update(values);
        }
    }
    static QString limitOf(Database& firm, const QString& location, const QString& item) {
        Cursor rows = limits(firm);
        if (!rows.seek(location, item))
            return "none";
        return rows[skstlo::minstav].toString() + "-" + rows[skstlo::maxstav].toString();
    }
    QString closingMark(Database& firm, const QString& location) const {
        Cursor locations = Unit(firm, "SK", "01").open(skjelo::table, "lokace");
        return locations.seek(location) ? locations[skjelo::uzzamek].trimmed() : "?";
    }
    void markLocation(Database& firm, const QString& location, const QString& mark) const {
        Cursor locations = Unit(firm, "SK", "01").open(skjelo::table, "lokace");
        ASSERT_TRUE(locations.seek(location));
        locations.update({{skjelo::uzzamek, mark}});
    }

    /// The next firm's location 01 marked so, its own checklist holding the location or nothing, and the
    /// stock carried again alone: the marks of the location in the open and the next firm.
    QString marksAfterARunAgain(const QString& mark, bool ownRow) {
        markLocation(next(), "01", mark);
        Cursor own = next().open(checklistTable);
        for (const Record& row : own.all()) {
            (void)row;
            own.remove();
        }
        if (ownRow)
            tick(next(), {"SKL0101"});
        carryStockOnly();
        return closingMark(open(), "01") + " " + closingMark(next(), "01");
    }

    TestFirm firm{maintenanceModules};
    ScriptedPrompter script;
    Bookkeeper books{firm.database()};
    QTemporaryDir outside;
    QString nextFolder = asFolder(outside.path() + "/SKLAD2027");
};

// A limit goes over where the next firm's row is not younger than the closed year's, and is added where the
// next firm has none; a limit that the next year has set since keeps its figures; a row of no limits adds
// nothing.
TEST_F(StockCarryOverEdges, StockLimitsGoOverUnlessTheNextYearSetThemSince) {
    books.on({2026, 3, 2}).write("FP", {{"A1", 2, 100}, {"B2", 1, 50}});
    tick(open(), {"SKL0101"});
    makeNextFirm();
    const DateTime early(Date(2026, 5, 1), 8), late(Date(2027, 1, 5), 8);
    setLimit(next(), "01", "A1", 1, 2, early);
    setLimit(next(), "01", "B2", 7, 9, late);
    setLimit(open(), "01", "A1", 5, 50, DateTime(Date(2026, 6, 1), 8));
    setLimit(open(), "01", "B2", 3, 30, DateTime(Date(2026, 6, 1), 8));
    setLimit(open(), "02", "A1", 4, 40, DateTime(Date(2026, 6, 1), 8));
    setLimit(open(), "02", "B2", 0, 0, DateTime(Date(2026, 6, 1), 8));
    const QString noLimitsBefore = limitOf(next(), "02", "B2");

    carryStock();
    EXPECT_EQ(limitOf(next(), "01", "A1"), "5-50");
    EXPECT_EQ(limitOf(next(), "01", "B2"), "7-9") << "a limit set in the next year is overwritten";
    EXPECT_EQ(limitOf(next(), "02", "A1"), "4-40") << "a missing limit is not added";
    EXPECT_EQ(limitOf(next(), "02", "B2"), noLimitsBefore);
}

// Issues summed by month: 5 in January, 7 in March; a sale of January cancelled counts nothing and location
// 02 had no issue. The history is written with no location's stock to carry, and a run again rewrites the
// months that it finds and keeps a month that the closed year has no issue in.
TEST_F(StockCarryOverEdges, TheIssueHistoryRewritesTheMonthsFoundAndKeepsTheRest) {
    books.on({2026, 1, 2}).write("FP", {{"A1", 20, 100}});
    books.on({2026, 1, 15}).write("FV", {{"A1", 5, 200}});
    // A sale of 2 whose invoice and delivery note are both cancelled: its delivery row no longer issues.
    const DocumentNumber cancelled = books.on({2026, 1, 20}).write("FV", {{"A1", 2, 200}});
    ASSERT_TRUE(books.cancel(cancelled));
    Cursor deliveries = Unit(open(), "DL", "01").open(skzbhb::table);
    ASSERT_TRUE(
        deliveries.locate([](const Record& row) { return row[skzbhb::datusk] == Date(2026, 1, 20); }));
    ASSERT_TRUE(books.cancel(DocumentNumber(deliveries[skzbhb::cislozb].left(12))));
    books.on({2026, 3, 10}).write("FV", {{"A1", 7, 200}});
    tick(open(), {"SKH0101", "SKH0102"});
    makeNextFirm();
    const auto history = [&] {
        QStringList rows;
        for (const Record& row : Unit(next(), "SK", "01").open(sklohi::table, "vydej").all())
            rows << QString("%1 %2%3 %4 %5")
                        .arg(row[sklohi::lokace], row[sklohi::typ].trimmed().isEmpty() ? "" : "JM ",
                             row[sklohi::kod].trimmed(), row[sklohi::mesic], row[sklohi::vydej].toString());
        return rows;
    };

    carryStock();
    EXPECT_THAT(history(), ElementsAre("01 A1 01 5", "01 A1 03 7"));

    Cursor rows = Unit(next(), "SK", "01").open(sklohi::table, "vydej");
    ASSERT_TRUE(rows.seek("01", "  ", "A1", "03"));
    rows.update({{sklohi::vydej, Decimal(1)}});
    rows.insert({{sklohi::lokace, "01"},
                 {sklohi::typ, "  "},
                 {sklohi::kod, "A1"},
                 {sklohi::mesic, "05"},
                 {sklohi::vydej, Decimal(99)}});
    carryStockOnly();
    EXPECT_THAT(history(), ElementsAre("01 A1 01 5", "01 A1 03 7", "01 A1 05 99"));
}

// After the next year issued 4 of the opening layer of 10 of A1, that layer is found holding all 10 again;
// and the closed year sells its 3 pieces of B2 since. Run again, the layer holds 10 − 4 = 6, and the layer of
// B2's cancelled line, which the next year never drew on, goes with its delivery row.
TEST_F(StockCarryOverEdges, TheOpeningLayersAreRepairedToWhatTheNextYearDrewOnThem) {
    books.on({2026, 3, 2}).write("FP", {{"A1", 10, 100}, {"B2", 3, 50}});
    tick(open(), {"SKL0101"});
    makeNextFirm();
    carryStock();
    Bookkeeper nextBooks(next());
    nextBooks.changeUnit("FV", {{syjedn::dlvyd, true}});
    nextBooks.on({2027, 1, 10}).write("FV", {{"A1", 4, 200}});
    const auto openingLayer = [&](const QString& item) -> std::optional<Record> {
        for (const Record& layer : Unit(next(), "SK", "01").open(skrohb::table).all())
            if (layer[skrohb::skstr] && layer[skrohb::kod].trimmed() == item &&
                (layer[skrohb::cislouc].startsWith(opening.text()) ||
                 layer[skrohb::cislopz].startsWith(opening.text())))
                return layer;
        return std::nullopt;
    };
    ASSERT_TRUE(openingLayer("A1"));
    ASSERT_EQ((*openingLayer("A1"))[skrohb::zbyva], 6_d);
    ASSERT_TRUE(openingLayer("B2"));
    {
        Cursor layers = Unit(next(), "SK", "01").open(skrohb::table);
        ASSERT_TRUE(layers.locate([&](const Record& layer) {
            return layer[skrohb::cisloro] == (*openingLayer("A1"))[skrohb::cisloro];
        }));
        layers.update({{skrohb::zbyva, 10_d}});
    }
    books.on({2026, 12, 20}).write("FV", {{"B2", 3, 80}});

    carryStockOnly();
    ASSERT_TRUE(openingLayer("A1"));
    EXPECT_EQ((*openingLayer("A1"))[skrohb::mnoz], 10_d);
    EXPECT_EQ((*openingLayer("A1"))[skrohb::zbyva], 6_d);
    EXPECT_FALSE(openingLayer("B2")) << "the layer of a cancelled line that nothing drew on stays";
    int deliveries = 0;
    for (const Record& row : Unit(next(), "SK", "01").open(skzbhb::table).all())
        deliveries += row[skzbhb::kod].trimmed() == "B2" && !row[skzbhb::zruseno];
    EXPECT_EQ(deliveries, 0) << "its delivery row stays";
}

// The carried location closes in the open firm; in the next firm a closing mark that came from the closed
// year is cleared unless the next firm's own checklist carries the location.
TEST_F(StockCarryOverEdges, TheNextFirmsClosingMarkStaysOnlyWhereItsOwnChecklistSaysSo) {
    books.on({2026, 3, 2}).write("FP", {{"A1", 2, 100}});
    tick(open(), {"SKL0101"});
    makeNextFirm();
    carryStock(); // the next firm gets its locations
    EXPECT_EQ(marksAfterARunAgain("U", false), "U ");
    EXPECT_EQ(marksAfterARunAgain("U", true), "U U");
}

// A stock-taking mark that the next year recorded on its location is no closing mark: the run leaves it.
TEST_F(StockCarryOverEdges, TheNextYearsStockTakingMarkStays) {
    books.on({2026, 3, 2}).write("FP", {{"A1", 2, 100}});
    tick(open(), {"SKL0101"});
    makeNextFirm();
    carryStock(); // the next firm gets its locations
    EXPECT_EQ(marksAfterARunAgain("I", false), "U I");
}

// A line takes from the document that made its layer its external number, its open item, its kind of
// transaction and its day of issue.
TEST_F(StockCarryOverEdges, ALineTakesWhatTheDocumentOfItsLayerSays) {
    const DocumentNumber purchase = books.on({2026, 6, 1}).write("FP", {{"A1", 5, 130}});
    {
        Cursor headers = Unit(open(), "FP", "01").open(sypohb::table, "doklad");
        ASSERT_TRUE(headers.seek(purchase));
        headers.update({{sypohb::vcislo, "DL-4471"},
                        {sypohb::doklno, "2026-0815"},
                        {sypohb::prkod, "NAKUP"},
                        {sypohb::phdat, Date(2026, 6, 3)}});
    }
    tick(open(), {"SKL0101"});
    makeNextFirm();

    carryStock();
    QStringList lines;
    for (const Record& line : Unit(next(), "ID", "01").open(skuchb::table, "cislouc").startingWith(opening))
        if (!line[skuchb::zruseno])
            lines << QString("%1 %2 %3 %4 %5 %6")
                         .arg(line[skuchb::kod].trimmed(), line[skuchb::zeme].trimmed(),
                              line[skuchb::saldo].text().trimmed(), line[skuchb::prkod].trimmed(),
                              line[skuchb::datum].toKey(), line[skuchb::datusk].toKey());
    EXPECT_THAT(lines, ElementsAre("A1 DL-4471 2026-0815 NAKUP 20260603 20261231"));
    const Record header = Bookkeeper(next()).header(opening);
    EXPECT_EQ(header[sypohb::vystdat], Date(2026, 12, 31));
    EXPECT_TRUE(header[sypohb::ucstr]);
    EXPECT_TRUE(header[sypohb::skstr]);
}

// Both locations are ticked, but the next firm's location list has no 02: only the stock of 01 comes (A1, 2
// pieces), and 02, not carried, is not closed in the open firm; 01 is.
TEST_F(StockCarryOverEdges, ALocationThatTheNextFirmLacksIsNotCarried) {
    books.on({2026, 3, 2})
        .write("FP", {{"A1", 2, 100}, {.kod = "B2", .mnoz = 3, .price = 50, .lokace = "02"}});
    tick(open(), {"SKL0101", "SKL0102"});
    makeNextFirm();
    registry().call("PRENESCISL", {Value(session().gfino)});
    {
        Cursor locations = Unit(next(), "SK", "01").open(skjelo::table, "lokace");
        if (locations.seek("02"))
            locations.remove();
    }
    carryStockOnly();
    QStringList lines;
    for (const Record& line : Unit(next(), "ID", "01").open(skuchb::table, "cislouc").startingWith(opening))
        if (!line[skuchb::zruseno])
            lines << line[skuchb::kod].trimmed() + " " + line[skuchb::lokace].trimmed() + " " +
                         line[skuchb::mnoz].toString();
    EXPECT_THAT(lines, ElementsAre("A1 01 2"));
    EXPECT_EQ(closingMark(open(), "01"), "U");
    EXPECT_EQ(closingMark(open(), "02"), "");
}

// Issues of January: 5 sold, and 3 issued for a simple assembly (a delivery row of its JM document, written
// here as the assembly leaves it). They are two rows of the history: kind two blanks with 5, kind JM with 3.
TEST_F(StockCarryOverEdges, AnAssemblysIssuesAreARowOfTheirOwnKind) {
    books.on({2026, 1, 2}).write("FP", {{"A1", 20, 100}});
    books.on({2026, 1, 15}).write("FV", {{"A1", 5, 200}});
    WriteContext asTheAssemblyLeftIt;
    asTheAssemblyLeftIt.replica = true;
    Unit(open(), "DL", "01")
        .open(skzbhb::table)
        .insert({{skzbhb::cislozb, "JM0100000001000000010001"},
                 {skzbhb::cislopz, "JM010000000100000001"},
                 {skzbhb::lokace, "01"},
                 {skzbhb::kod, "A1"},
                 {skzbhb::skstr, false},
                 {skzbhb::mnoz, Decimal(3)},
                 {skzbhb::datusk, Date(2026, 1, 25)}},
                asTheAssemblyLeftIt);
    tick(open(), {"SKH0101"});
    makeNextFirm();
    carryStock();
    QStringList rows;
    for (const Record& row : Unit(next(), "SK", "01").open(sklohi::table, "vydej").all())
        rows << QString("%1 [%2] %3 %4 %5")
                    .arg(row[sklohi::lokace], row[sklohi::typ], row[sklohi::kod].trimmed(),
                         row[sklohi::mesic], row[sklohi::vydej].toString());
    EXPECT_THAT(rows, ElementsAre("01 [] A1 01 5", "01 [JM] A1 01 3")); // the blanks as the store reads them
}

} // namespace
} // namespace tavelorn
