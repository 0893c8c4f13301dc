/*
 * Builds the work list of a bulk state change and later carries the change out. makeWorkList
 * copies chosen headers into a scratch table; once targets are filled in, changeMarkedStates sums
 * the marked quantity, runs a common group action if there is one, and changes the documents one
 * by one. These changes share one BulkRun with its id and quantity.
 */
#include "workflow/states/bulk_change.h"

#include "core/messages.h"
#include "handles/state_definition.h"
#include "handles/sypohb.h"
#include "platform/formula/variables.h"
#include "platform/values/name.h"
#include "workflow/actions/state_action.h"
#include "workflow/states/state_change.h"
#include "workflow/states/state_run.h"
#include "workflow/states/state_tables.h"

namespace tavelorn {
namespace {

/// The mark and outcome of a row; the header's lock field is too narrow for "ZPRACOVÁNO".
FieldDefinition markField() {
    return FieldDefinition::parse("AJMENO", "C 10");
}

/// The group action of the state in which every marked row stands, with the quantity of the marked rows.
void runGroupAction(const Unit& unit, Cursor& list, Decimal& quantity) {
    std::optional<QString> common;
    bool oneState = true;
    for (const Record& row : list.all()) {
        if (row[sypohb::ajmeno] != markedRow)
            continue;
        // Summed over every marked row, even when the states differ or a row has no target, as the
        // caller keeps the sum for the whole run.
        quantity += row[sypohb::kssest];
        if (!common)
            common = row[sypohb::stav];
        oneState = oneState && row[sypohb::stav] == *common;
    }
    // With no marked row, or with two different states among them, no group action runs.
    if (!common || !oneState)
        return;
    Cursor states = openStates(unit);
    if (states.seek(*common))
        stateActions().runGroup(states[state_definition::skupakce].trimmed(), quantity);
}

} // namespace

Cursor makeWorkList(const Unit& unit, const std::function<bool(const Record& header)>& chosen) {
    Cursor headers = unit.open(sypohb::table, "DOKLAD");
    const Record blank = headers.newRecord();
    std::vector<FieldDefinition> fields;
    for (const FieldHandle field :
         {FieldHandle(sypohb::doklad), FieldHandle(sypohb::prkod), FieldHandle(sypohb::vystdat),
          FieldHandle(sypohb::kodsest), FieldHandle(sypohb::stav), FieldHandle(sypohb::zadaval),
          FieldHandle(sypohb::opravil), FieldHandle(sypohb::kssest)})
        fields.push_back(blank.definition(field));
    fields.push_back(markField());
    Cursor list = makeScratchTable(std::move(fields), {{.name = "DOKLAD", .key = "DOKLAD"}});
    list.orderBy("DOKLAD");
    const QString user = session().gaktjmeno.left(15);
    for (const Record& header : headers.startingWith(Prefix{unit.module() + unit.number()})) {
        if (!chosen(header))
            continue;
        Record row = list.newRecord();
        row.copyFrom(header);
        // Must come after copyFrom, which brings the header's own values into the fields that the
        // list uses for target, performer and mark.
        row.set({{sypohb::zadaval, QString()}, {sypohb::opravil, user}, {sypohb::ajmeno, markedRow}});
        list.insert(row);
    }
    // The caller tests atEnd to see whether anything was chosen, so the list is left on its first
    // row.
    list.top();
    return list;
}

std::vector<FailedChange> changeMarkedStates(const Unit& unit, Cursor& list,
                                             const std::function<void()>& progress) {
    BulkRun bulk;
    // Runs before any change: the group action may ask for values that the documents' own actions
    // then share out, and it needs the states as they stand now.
    runGroupAction(unit, list, bulk.mnoz);
    bulk.id = uniqueName(10);
    Cursor headers = unit.open(sypohb::table, "DOKLAD");
    std::vector<FailedChange> failed;
    Cursor rows = list.clone();
    for (const Record& row : rows.all()) {
        if (row[sypohb::ajmeno] != markedRow)
            continue;
        const QString target = row[sypohb::zadaval];
        if (!target.isEmpty() && headers.seek(row[sypohb::doklad])) {
            try {
                changeState(unit, row[sypohb::doklad], Value(target), row[sypohb::opravil], &bulk);
            } catch (const Error& error) {
                // The failure is noted and the loop goes on with the next row.
                failed.push_back({row[sypohb::doklad], error.message()});
            }
        }
        // A row whose change failed is marked processed too; only the returned list tells of the
        // failure. With "ANO" gone, a second run passes the row over.
        rows.update({{sypohb::ajmeno, target.isEmpty() ? skippedRow : processedRow}});
        if (progress)
            progress();
    }
    return failed;
}

} // namespace tavelorn
