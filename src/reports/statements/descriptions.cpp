/*
 * Builds a printable explanation of accounting statements, one scratch row per statement row,
 * listing what is added into it. describe gathers the account lines and total rows of one code
 * into a map keyed by row number, write turns that map into records, and share publishes the
 * finished table under one alias and selects it. GENUCVYKPOPIS does this for a given code and
 * GENUCVYKAPOPIS for the statements in the selected work area. Both return early when a result
 * already stands under the alias, so RMUCVYKPOPIS has to run before another description is wanted.
 */
#include "reports/statements/descriptions.h"

#include "core/context/unit.h"
#include "handles/ucvyka.h"
#include "handles/ucvypo.h"
#include "handles/ucvysu.h"
#include "output/generator/report_data.h"
#include "platform/formula/registry.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"

#include <map>

namespace tavelorn {
namespace {

const QString descriptionAlias = "DocUcVykPopis";
constexpr int listedColumns = 10;

/// The texts of one statement row: the total rows added into it, and the accounts of each column.
struct RowTexts {
    // Goes to column SL0, while `columns[0]` goes to SL1 and so on.
    QString totals;
    std::vector<QString> columns;
};

using Description = std::map<int, RowTexts>;

/// "+" for the kinds that add (3, which subtracts positive amounts, shows "+" all the same), "-" for the
/// rest.
QString accountItem(const Record& line) {
    // Kind 5 with account 311 gives "-311", kind 1 gives "+311". Items are appended without a
    // separator, so the sign is also what divides them.
    const int kind = line[ucvypo::typzprac];
    return (kind >= 4 && kind <= 6 ? "-" : "+") + line[ucvypo::ucetno].trimmed();
}

QString totalItem(const Record& total) {
    return (total[ucvysu::typzprac] < 2 ? "+ř." : "-ř.") + QString::number(total[ucvysu::radek]);
}

/// The lines and totals of a statement, in their stored order.
void describe(Description& description, const QString& code, int columns) {
    // The code may come padded from a field or a caller, and the comparisons below are exact.
    const QString key = code.trimmed();
    for (const Record& line : openTable(ucvypo::table).all()) {
        if (line[ucvypo::vykaz] != key)
            continue;
        // The row is entered before its column is checked, so a line with a column outside 1 to
        // `columns` still yields a printed row, only without that item.
        RowTexts& row = description[line[ucvypo::radek]];
        // A row may be met many times and in either loop. Resizing to the same size again keeps
        // the texts gathered so far.
        row.columns.resize(std::size_t(columns));
        const int column = line[ucvypo::sloupec];
        if (column >= 1 && column <= columns)
            row.columns[std::size_t(column - 1)] += accountItem(line);
    }
    for (const Record& total : openTable(ucvysu::table).all()) {
        if (total[ucvysu::vykaz] != key)
            continue;
        // The item belongs to the row that receives the sum (`sumrad`), and its text names the row
        // that is added (`radek`). Such a row may have no account lines of its own.
        RowTexts& row = description[total[ucvysu::sumrad]];
        row.columns.resize(std::size_t(columns));
        row.totals += totalItem(total);
    }
}

Cursor makeDescription(int columns, bool withCode) {
    std::vector<FieldDefinition> fields;
    if (withCode)
        fields.push_back(FieldDefinition::parse("VYKAZ", "C 10"));
    fields.push_back(FieldDefinition::parse("POPIS", "C 100"));
    fields.push_back(FieldDefinition::parse("RADEK", "N 3,0"));
    // The bound is inclusive because SL0 holds the totals: ten columns make eleven fields, SL0 to
    // SL10.
    for (int column = 0; column <= columns; ++column)
        fields.push_back(FieldDefinition::parse("SL" + QString::number(column), "C 200"));
    // With several statements in one table the code leads the key, so the rows of each statement
    // stay together and row numbers may repeat between them.
    return makeScratchTable(std::move(fields),
                            {{.name = "RADEK", .key = withCode ? "VYKAZ+STR(RADEK,10)" : "STR(RADEK,3)"}});
}

/// Texts longer than their field are cut to it as they are stored.
void write(Cursor& rows, const Description& description, const QString& code, const QString& name,
           bool withCode) {
    for (const auto& [number, texts] : description) {
        Record row = rows.newRecord();
        if (withCode)
            row.setValue("VYKAZ", Value(code));
        row.setValue("POPIS", Value(name));
        row.setValue("RADEK", Value(Decimal(number)));
        row.setValue("SL0", Value(texts.totals));
        for (std::size_t column = 0; column < texts.columns.size(); ++column)
            row.setValue("SL" + QString::number(column + 1), Value(texts.columns[column]));
        rows.insert(row);
    }
}

// Takes the table over. Ordering and positioning come before the move, as `rows` must not be used
// after it.
void share(Cursor rows) {
    rows.orderBy("RADEK");
    rows.top();
    workAreas::add(descriptionAlias, std::move(rows));
    workAreas::select(descriptionAlias);
}

/// Without a definition of the code nothing is made, and the selection stays.
bool GENUCVYKPOPIS(const QString& code) {
    if (selectBuiltResult(descriptionAlias))
        return true;
    Cursor statements = openTable(ucvyka::table, "vykaz");
    if (!statements.seek(code))
        return true;
    // The definition itself says how many columns the statement has, so the width of the scratch
    // table differs from statement to statement.
    const int columns = statements[ucvyka::maxs];
    Description description;
    describe(description, code, columns);
    Cursor rows = makeDescription(columns, false);
    write(rows, description, code, statements[ucvyka::popis], false);
    share(std::move(rows));
    return true;
}

/// Columns beyond the tenth are left out of the list.
bool GENUCVYKAPOPIS() {
    if (selectBuiltResult(descriptionAlias))
        return true;
    Cursor statements = workAreas::get(workAreas::selected()).clone();
    Cursor rows = makeDescription(listedColumns, true);
    for (const Record& statement : statements.all()) {
        // A fresh map for each statement, otherwise equal row numbers of different statements
        // would run together.
        Description description;
        describe(description, statement[ucvyka::vykaz], listedColumns);
        write(rows, description, statement[ucvyka::vykaz], statement[ucvyka::popis], true);
    }
    share(std::move(rows));
    return true;
}

bool RMUCVYKPOPIS() {
    removeResult(descriptionAlias);
    return true;
}

} // namespace

void registerStatementDescriptions(Registry& names) {
    names.routine("GENUCVYKPOPIS", &GENUCVYKPOPIS);
    names.routine("GENUCVYKAPOPIS", &GENUCVYKAPOPIS);
    names.routine("RMUCVYKPOPIS", &RMUCVYKPOPIS);
}

} // namespace tavelorn
