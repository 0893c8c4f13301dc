/*
 * Checks functions that are called without arguments while a report prints: two look at the
 * selected work area and tell whether the current row is a last one, and one changes a variable of
 * the running print. The rows and the variable are shared state, so a test sets them up before the
 * call.
 */
#include "output/printfunctions/last_page.h"
#include "platform/formula/variables.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/structure.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class LastPage : public testing::Test {
protected:
    /// Items of documents under "polozky", each "document:number", selected.
    Cursor& items(const std::vector<QString>& rows) {
        Cursor table = makeScratchTable(
            {FieldDefinition::parse("DOKLAD", "C 12"), FieldDefinition::parse("POLOZKA", "I 2")});
        for (const QString& row : rows) {
            Record record = table.newRecord();
            record.setValue("doklad", row.section(u':', 0, 0))
                .setValue("polozka", row.section(u':', 1).toInt());
            table.insert(record);
        }
        // The table moves into the work areas, and the reference returned is to the cursor there,
        // so walking it moves the very row that the functions look at.
        Cursor& shared = workAreas::add("polozky", std::move(table));
        workAreas::select("polozky");
        return shared;
    }

    TestInstallation installation;
};

TEST_F(LastPage, TellsTheLastRowOfTheTableAndOfEachDocument) {
    Cursor& rows = items({"D1:1", "D1:2", "D2:1"});
    std::vector<std::pair<bool, bool>> seen;
    for (bool more = rows.top(); more; more = rows.next())
        seen.emplace_back(Poslstr(), PoslDostr());
    EXPECT_THAT(seen,
                testing::ElementsAre(std::pair(false, false), std::pair(false, true), std::pair(true, true)));
    // The loop has left the cursor behind the last row, where neither function may still answer
    // true.
    EXPECT_FALSE(Poslstr()) << "at the end";
    EXPECT_FALSE(PoslDostr());
}

TEST_F(LastPage, LooksAheadWithoutDisturbingTheRowsOfARelation) {
    Cursor& documents = items({"D1:0", "D2:0"});
    Cursor lines =
        makeScratchTable({FieldDefinition::parse("DOKLAD", "C 12"), FieldDefinition::parse("POLOZKA", "I 2")},
                         {{"DOKLAD", "DOKLAD"}});
    for (const int line : {1, 2, 3})
        lines.insert(Changes{{Field<QString>("doklad"), "D1"}, {Field<int>("polozka"), line}});
    workAreas::add("radky", std::move(lines)).orderBy("doklad");
    workAreas::relate("polozky", {.child = "radky", .key = "doklad", .oneToMany = true});

    QStringList walked;
    for (bool more = documents.top(); more; more = workAreas::skipRelated("polozky")) {
        // The row is noted before Poslstr() runs, and its answer is ignored: had its look ahead
        // moved either table, the next step would skip or repeat a row.
        walked << Formula("ALLTRIM(polozky.doklad) + '/' + TRANSFORM(radky.polozka)").evaluate().text();
        Poslstr();
    }
    EXPECT_EQ(walked.join(u' '), "D1/1 D1/2 D1/3 D2/0");
}

TEST_F(LastPage, TurnsTheFooterOfTheRunningPrintIntoTheLastPage) {
    Poslednistrana(); // with no print running, it is no failure
    EXPECT_FALSE(variables::exists("_strana"));
    const Scope print{{"_strana", "(Pokračování ...)"}};
    Poslednistrana();
    EXPECT_EQ(print["_strana"], Value("Poslední strana"));
}

} // namespace
} // namespace tavelorn
