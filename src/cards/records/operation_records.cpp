/*
 * Turns the figures of one save into rows of VYPREB and VYTISK, and adds stored rows up again for
 * the totals. An append creates its table if needed and completes its rows in memory before
 * MainIns stores the first one. The totals read through cursors in "doklad" order, narrowed to one
 * order and a code or location. Writer and reader both ask hasTimeColumns in which form the
 * minutes are kept, so a change to that test or to either form has to be made on both sides.
 */
#include "cards/records/operation_records.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/context/unit_tables.h"
#include "core/writes/row_writes.h"
#include "handles/vypreb.h"
#include "handles/vytisk.h"
#include "platform/values/clock.h"

namespace tavelorn {
namespace {

// The time columns are no part of the installed table; a firm that brought its table over may have them.
constexpr Field<Decimal> doba{"DOBA"};
constexpr Field<Decimal> pripr{"PRIPR"};

// Looks the column up in the table's own structure, so a missing column (a negative index) and one
// of another type both answer false.
bool isNumber(const Cursor& table, const char* field) {
    const Structure& fields = *table.shape()->structure();
    const int index = fields.indexOf(QStringView(QString::fromLatin1(field)));
    return index >= 0 &&
           (fields[index].type == FieldType::Number || fields[index].type == FieldType::Integer);
}

// Builds the row without storing it. Rows of minutes pass no moment, so their CAS gets a default
// DateTime.
Record recordOf(const Cursor& table, const DocumentNumber& order, const QString& code,
                const Decimal& quantity, const Booking& booking, DateTime moment = {}) {
    Record row = table.newRecord();
    row.set({{vypreb::doklad, order},
             {vypreb::stav, code},
             {vypreb::mnoz, quantity},
             {vypreb::zadaval, booking.person},
             {vypreb::zodpoved, booking.user},
             {vypreb::smena, booking.shift},
             {vypreb::datzada, booking.date},
             {vypreb::cas, moment}});
    return row;
}

} // namespace

Cursor openRecords(const Unit& unit, const QString& tag) {
    return openOrEmpty(unit, vypreb::table, tag);
}

Cursor openPrintRuns(const Unit& unit, const QString& tag) {
    return openOrEmpty(unit, vytisk::table, tag);
}

// A chosen person of nothing but spaces counts as no choice, and the user is then booked as the
// person too.
Booking bookingFor(const Unit& unit, const QString& chosenPerson, Date date, const QString& shift) {
    const QString user = session().gaktjmeno;
    const bool mayChoose = Ispris("OPRVYRMN", placeOf(unit));
    return {.person = mayChoose && !chosenPerson.trimmed().isEmpty() ? chosenPerson : user,
            .user = user,
            .shift = shift,
            .date = date};
}

// Both columns must be there as numbers: with DOBA alone the minutes still go into rows of their
// own.
bool hasTimeColumns(const Unit& unit) {
    const Cursor table = openRecords(unit);
    return isNumber(table, "DOBA") && isNumber(table, "PRIPR");
}

// With time columns, measures of 100 and 0 and 30 minutes give one row, of quantity 100 with DOBA
// 30. Without them they give two: the 100, and a row under the processing code with quantity 30.
int appendRecords(const Unit& unit, const DocumentNumber& order, const OperationEntry& entry) {
    // A firm that took the card plant on after its units were made has no such table until it records.
    createMissingTable(unit, vypreb::table);
    Cursor table = unit.open(vypreb::table);
    const bool timeColumns = hasTimeColumns(unit);
    const Minutes& minutes = entry.minutes;
    const bool hasMinutes = !minutes.processing.isZero() || !minutes.preparation.isZero();
    // Lets a measure of quantity 0 through below when its code is the one that has to carry the
    // minutes. Without it the minutes would land on the first row written.
    const bool carrierOfItsOwn = timeColumns && hasMinutes && entry.timesOnlyOnTheirRow;
    std::vector<Record> rows;
    bool timeRowsWritten = false;
    // The flag is set even when both times are 0, so that the place of the minutes is used up once
    // and the call after the loop does not write them again.
    const auto addTimeRows = [&] {
        timeRowsWritten = true;
        if (!minutes.processing.isZero())
            rows.push_back(
                recordOf(table, order, entry.operation.processingCode(), minutes.processing, entry.booking));
        if (!minutes.preparation.isZero())
            rows.push_back(recordOf(table, order, entry.operation.preparationCode(), minutes.preparation,
                                    entry.booking));
    };
    for (const Measure& measure : entry.measures) {
        // Tested before the measure's own quantity, so a measure that is itself left out still
        // marks where the minutes stand.
        if (!timeColumns && !timeRowsWritten && !entry.timeRowsBefore.isEmpty() &&
            measure.code == entry.timeRowsBefore)
            addTimeRows();
        if (!measure.quantity.isZero() || measure.evenIfZero ||
            (carrierOfItsOwn && measure.code == entry.timesOn))
            rows.push_back(
                recordOf(table, order, measure.code, measure.quantity, entry.booking, measure.moment));
    }
    if (timeColumns) {
        // Guarantees at least one row before the minutes are placed, which rows.front() below
        // relies on.
        if (hasMinutes && rows.empty())
            rows.push_back(
                recordOf(table, order, entry.operation.processingCode(), Decimal(), entry.booking));
        if (hasMinutes) {
            // The first row with the code of timesOn takes the minutes. If none has it, or timesOn
            // is empty, the first row of the save does. One row alone gets them, since
            // recordedMinutes adds up the columns of all rows.
            auto carrier = std::ranges::find_if(
                rows, [&](const Record& row) { return QString(row[vypreb::stav]) == entry.timesOn; });
            Record& row = carrier == rows.end() ? rows.front() : *carrier;
            row.set({{doba, minutes.processing}, {pripr, minutes.preparation}});
        }
    } else if (!timeRowsWritten) {
        addTimeRows();
    }
    const WriteContext context(unit, order);
    for (const Record& row : rows)
        MainIns(table, row, context);
    return static_cast<int>(rows.size());
}

// The code is given as a plain string and so has to match whole; recordedTotalStartingWith wraps
// it in Prefix to match its beginning.
Decimal recordedTotal(const Unit& unit, const DocumentNumber& order, const QString& code) {
    return openRecords(unit, "doklad").startingWith(order, code).sum(vypreb::mnoz);
}

Decimal recordedTotalStartingWith(const Unit& unit, const DocumentNumber& order, const QString& codePrefix) {
    return openRecords(unit, "doklad").startingWith(order, Prefix{codePrefix}).sum(vypreb::mnoz);
}

// Without time columns the minutes are the quantities of two codes, such as "VY-DOBA" and
// "VY-PRIPR". With them any row of the operation may carry minutes, so every row whose code begins
// with the stem, "VY-", is added up.
Minutes recordedMinutes(const Unit& unit, const DocumentNumber& order, const Operation& operation) {
    if (!hasTimeColumns(unit))
        return {recordedTotal(unit, order, operation.processingCode()),
                recordedTotal(unit, order, operation.preparationCode())};
    Minutes total;
    openRecords(unit, "doklad")
        .startingWith(order, Prefix{operation.stem()})
        .forEach({doba.id(), pripr.id()}, [&](const Record& row) {
            total.processing += row[doba];
            total.preparation += row[pripr];
        });
    return total;
}

void appendPrintRun(const Unit& unit, const DocumentNumber& order, const PrintRun& run) {
    createMissingTable(unit, vytisk::table);
    Cursor table = unit.open(vytisk::table);
    Record row = table.newRecord();
    row.set({{vytisk::doklad, order},
             {vytisk::stav, run.location},
             {vytisk::ppocs, run.frontStart},
             {vytisk::pkons, run.frontEnd},
             {vytisk::zpocs, run.backStart},
             {vytisk::zkons, run.backEnd},
             {vytisk::odpad1, run.oneSidedWaste},
             {vytisk::odpad2, run.twoSidedWaste},
             {vytisk::zadaval, run.enteredBy},
             {vytisk::datzada, Clock::today()},
             {vytisk::lice, run.fronts},
             {vytisk::ruby, run.backs},
             {vytisk::barva, run.colour}});
    MainIns(table, row, WriteContext(unit, order));
}

std::vector<Record> printRuns(const Unit& unit, const DocumentNumber& order, const QString& location) {
    return openPrintRuns(unit, "doklad").startingWith(order, location).records();
}

// A run with front counters 100 to 350 adds 250 fronts. Waste is not subtracted, and without runs
// both sums stay 0.
PrintedSheets printedSheets(const Unit& unit, const DocumentNumber& order, const QString& location) {
    PrintedSheets sheets;
    for (const Record& run : printRuns(unit, order, location)) {
        sheets.fronts += run[vytisk::pkons] - run[vytisk::ppocs];
        sheets.backs += run[vytisk::zkons] - run[vytisk::zpocs];
    }
    return sheets;
}

} // namespace tavelorn
