/*
 * Copies the form rows of one statement into a scratch table, ordered by row number, and leaves it
 * selected under `printedRowsAlias`.
 */
#include "reports/statements/printed_rows.h"

#include "core/context/unit.h"
#include "handles/ucvyra.h"
#include "output/generator/report_data.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"

namespace tavelorn {

void selectPrintedRows(const QString& code) {
    // Done first, so that the alias is free when the new rows are added under it.
    removeResult(printedRowsAlias);
    Cursor rows =
        makeScratchTable({FieldDefinition::parse("RADEK", "I 4"), FieldDefinition::parse("OZNAC", "C 12"),
                          FieldDefinition::parse("TEXT", "C 120")},
                         {{.name = "RADEK", .key = "STR(RADEK,4)"}});
    // A code without form rows gives an empty table, which is shared and selected all the same.
    for (const Record& row : openTable(ucvyra::table, "vykaz").startingWith(code))
        rows.insert({{ucvyra::radek, row[ucvyra::radek]},
                     {ucvyra::oznac, row[ucvyra::oznac]},
                     {ucvyra::text, row[ucvyra::text]}});
    rows.orderBy("RADEK");
    rows.top();
    workAreas::add(printedRowsAlias, std::move(rows));
    workAreas::select(printedRowsAlias);
}

} // namespace tavelorn
