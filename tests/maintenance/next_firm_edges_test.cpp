// The next firm made at a closing inside the year, from the open firm's row as it is stored then, and made
// again: its registry, the tables of its units and the firm that the firm table is left on.

#include "handles/syjedn.h"
#include "handles/sysprs.h"
#include "maintenance/firms/data_folders.h"
#include "maintenance/next_firm_cases.h"
#include "platform/formula/registry.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;

FieldDefinition text(const QString& name, int width) {
    return {name, FieldType::Text, width};
}

class NextFirmEdges : public NextFirmCases {
protected:
    void makeNextFirm(const Date& closing, int serial) const {
        registry().call("GENFIRMU", {Value(closing), Value(nextFolder), Value(serial)});
    }
    static QStringList registryOf(Database& firm) {
        QStringList rows;
        for (const Record& row : firm.open("SYSPRS00").all())
            rows << row[sysprs::modul] + row[sysprs::prefix] + row[sysprs::soubor];
        return rows;
    }
};

// Closed on 30 June 2026, after another user has renamed the firm and given it a code: the next firm runs
// from 1 July to 31 December 2026, its heading the stored one with 2026 in place of 2026, its code the next
// character after "9". Units are closed to 30 June, or 1000 days earlier (4 October 2023) in the modules of
// orders and in SZ, RE and VY; a bank unit's last statement is of 30 June.
TEST_F(NextFirmEdges, AClosingInsideTheYearStartsTheNextFirmOnTheFollowingDay) {
    Cursor others = openTable(symain::table, "fino");
    ASSERT_TRUE(others.seek(fino));
    others.update({{symain::hlavfi, "Lípa 2026 a.s."}, {symain::fikod, "P9"}});
    const Date closing(2026, 6, 30);
    makeNextFirm(closing, 20260701);

    const Record openRow = firmRow(fino);
    const int nextFino = openRow[symain::nextfino];
    ASSERT_NE(nextFino, 0);
    EXPECT_EQ(openRow[symain::enddat], closing);
    EXPECT_EQ(workAreas::get("main")[symain::fino], fino);
    const Record nextRow = firmRow(nextFino);
    EXPECT_EQ(nextRow[symain::prevfino], fino);
    EXPECT_EQ(nextRow[symain::nextfino], 0);
    EXPECT_TRUE(isSameFolder(nextRow[symain::pathf], nextFolder));
    EXPECT_EQ(nextRow[symain::startdat], Date(2026, 7, 1));
    EXPECT_EQ(nextRow[symain::minucdat], Date(2026, 7, 1));
    EXPECT_EQ(nextRow[symain::enddat], Date(2026, 12, 31));
    EXPECT_EQ(nextRow[symain::hlavfi], "Lípa 2026 a.s.");
    EXPECT_EQ(nextRow[symain::fikod], "P:");

    int units = 0;
    for (const Record& unit : next().open("SYJEDN00").all()) {
        const QString module = unit[syjedn::modul];
        SCOPED_TRACE(module.toStdString() + unit[syjedn::jednno].toStdString());
        const bool longAgo = module.startsWith('O') || module == "SZ" || module == "RE" || module == "VY";
        EXPECT_EQ(unit[syjedn::uzdat], longAgo ? Date(2023, 10, 4) : closing);
        EXPECT_EQ(unit[syjedn::ddat], Date(2026, 7, 1));
        EXPECT_EQ(unit[syjedn::ldat], module == "BA" ? closing : Date(2026, 7, 1));
        EXPECT_EQ(unit[syjedn::hdat], Date(2026, 12, 31));
        // The first document of the next firm's units is the serial asked for.
        EXPECT_EQ(unit[syjedn::ident], 20260700);
        EXPECT_EQ(unit[syjedn::dident], 20260700);
        ++units;
    }
    EXPECT_EQ(units, open().open("SYJEDN00").rowCount());
}

// The registry is the open firm's only while the next firm has none; a unit added in the open firm meanwhile
// gets its tables in the next firm on the next run.
TEST_F(NextFirmEdges, RunAgainItFillsOnlyAnEmptyRegistryAndMakesTheNewUnitsTables) {
    makeNextFirm(Date(2026, 12, 31), 20270001);
    const int nextFino = firmRow(fino)[symain::nextfino];
    const QStringList carried = registryOf(next());
    ASSERT_EQ(carried, registryOf(open()));
    ASSERT_FALSE(carried.isEmpty());

    Cursor nextRegistry = next().open("SYSPRS00");
    nextRegistry.remove();
    open().open("SYSPRS00").insert({{sysprs::modul, "SK"}, {sysprs::prefix, "SK"}, {sysprs::soubor, "TEST"}});
    Database::at("VZOR\\").create({"SKTEST01", {text("KOD", 6)}, {{"KOD", "KOD", TagKind::Primary}}});
    open().open("SYJEDN00").insert({{syjedn::modul, "SK"}, {syjedn::jednno, "03"}});
    makeNextFirm(Date(2026, 12, 31), 20270001);

    EXPECT_EQ(firmRow(fino)[symain::nextfino], nextFino);
    EXPECT_EQ(registryOf(next()), carried.mid(1));
    EXPECT_EQ(Unit(next(), "SK", "03").row()[syjedn::ident], 20270000);
    for (const Record& row : next().open("SYSPRS00").all()) {
        if (row[sysprs::modul] != "SK")
            continue;
        EXPECT_TRUE(next().has(row[sysprs::prefix] + row[sysprs::soubor] + "03"))
            << row[sysprs::soubor].toStdString();
    }
    EXPECT_FALSE(next().has("SKTEST03"));

    next().empty("SYSPRS00");
    makeNextFirm(Date(2026, 12, 31), 20270001);
    EXPECT_EQ(registryOf(next()), registryOf(open()));
    EXPECT_TRUE(next().has("SKTEST01"));
    EXPECT_TRUE(next().has("SKTEST03"));
}

// Once the next firm exists, a run with another closing date changes neither firm's row.
TEST_F(NextFirmEdges, ARunAfterTheNextFirmExistsChangesNeitherFirmsRow) {
    makeNextFirm(Date(2026, 12, 31), 20270001);
    const Record openRow = firmRow(fino);
    const Record nextRow = firmRow(openRow[symain::nextfino]);
    makeNextFirm(Date(2026, 6, 30), 20260701);

    EXPECT_EQ(firmRow(fino)[symain::enddat], Date(2026, 12, 31));
    EXPECT_EQ(firmRow(fino)[symain::nextfino], openRow[symain::nextfino]);
    const Record again = firmRow(openRow[symain::nextfino]);
    for (const auto& field : {symain::startdat, symain::minucdat, symain::enddat})
        EXPECT_EQ(again[field], nextRow[field]);
    EXPECT_EQ(again[symain::hlavfi], nextRow[symain::hlavfi]);
    EXPECT_EQ(again[symain::fikod], nextRow[symain::fikod]);
    EXPECT_EQ(openTable(symain::table).rowCount(), 3);
}

// Standing on the next firm, the table check makes what its units lack and leaves their counters.
TEST_F(NextFirmEdges, TheTableCheckOfTheNextFirmMakesOnlyWhatItsUnitsLack) {
    makeNextFirm(Date(2026, 12, 31), 20270001);
    const int nextFino = firmRow(fino)[symain::nextfino];
    const TableDefinition model{"SKTEST01", {text("KOD", 6)}, {{"KOD", "KOD", TagKind::Primary}}};
    Database::at("VZOR\\").create(model);
    next().open("SYSPRS00").insert({{sysprs::modul, "SK"}, {sysprs::prefix, "SK"}, {sysprs::soubor, "TEST"}});
    Cursor units = next().open("SYJEDN00", "jednno");
    ASSERT_TRUE(units.seek("SK", "01"));
    units.update({{syjedn::ident, 20270042}});

    standOn(nextFino);
    registry().call("KONTRSOUBORY", {});
    EXPECT_EQ(next().definition("SKTEST01"), model);
    EXPECT_EQ(Unit(next(), "SK", "01").row()[syjedn::ident], 20270042);
    EXPECT_FALSE(open().has("SKTEST01"));
}

} // namespace
} // namespace tavelorn
