#pragma once

#include "core/context/unit.h"

#include <vector>

namespace tavelorn {

// What the shop floor records of an operation of a production order: rows of VYPREB, only ever appended, one
// a measured quantity, and rows of VYTISK, one a print run. A total is the sum of the rows.

/// The unit's operation records (VYPREB) in the order of `tag`. A unit that has recorded nothing yet may
/// lack the table, which its first save makes; until then it reads as a table without rows.
Cursor openRecords(const Unit& unit, const QString& tag = {});
/// The unit's print runs (VYTISK), read likewise.
Cursor openPrintRuns(const Unit& unit, const QString& tag = {});

/// Who and when a save books its records for.
struct Booking {
    QString person; ///< ZADAVAL: the person responsible for the work
    QString user;   ///< ZODPOVED: the logged-in user who saves
    QString shift;  ///< SMENA: "R", "O", "N", or empty where the window has no shift
    Date date;      ///< DATZADA
};

/// The booking as this user may make it. Only with OPRVYRMN of the order's unit are the records booked for
/// the person chosen; without it for the user, whatever a restored field holds.
Booking bookingFor(const Unit& unit, const QString& chosenPerson, Date date, const QString& shift);

/// Processing and preparation time, in minutes.
struct Minutes {
    Decimal processing;
    Decimal preparation;

    bool operator==(const Minutes&) const = default;
};

/// The prefix of an operation's measure codes: "VY" gives "VY-VYSEK", "VY-DOBA", "VY-PRIPR". Where the
/// operation keeps its records apart by the cards' appearance, the level stands in place of the hyphen:
/// Operation("KA", "H") gives "KAHDOBRE". Where it keeps them apart by a suffix, every code carries it, its
/// minutes' rows too: Operation("SI").suffixed(" K") gives "SI-DOBA K".
class Operation {
public:
    Operation() = default;
    explicit Operation(QString prefix, QString separator = "-")
        : prefix_(std::move(prefix)), separator_(std::move(separator)) {}

    /// The same operation with `suffix` after each of its codes.
    Operation suffixed(QString suffix) const {
        Operation operation = *this;
        operation.suffix_ = std::move(suffix);
        return operation;
    }

    const QString& prefix() const { return prefix_; }
    /// What every code of the operation begins with: the prefix and the separator.
    QString stem() const { return prefix_ + separator_; }
    /// Prefix, the separator, the measure and the suffix.
    QString code(const QString& measure) const { return stem() + measure + suffix_; }
    QString processingCode() const { return code("DOBA"); }
    QString preparationCode() const { return code("PRIPR"); }

private:
    QString prefix_;
    QString separator_ = "-";
    QString suffix_;
};

/// A measured quantity of a save under its whole code, which may carry a level or a suffix of its own.
struct Measure {
    QString code;
    Decimal quantity;
    /// CAS: the moment the operation was done, where the window records one.
    DateTime moment = {};
    /// Written also at 0, where the user confirmed that nothing was done of a chosen operation.
    bool evenIfZero = false;
};

/// What one save records of its operation.
struct OperationEntry {
    Operation operation;
    /// In the order they are written; those of quantity 0 are not, unless they say so.
    std::vector<Measure> measures;
    Minutes minutes;
    Booking booking;
    /// The code of the row that carries the minutes in a table with time columns; empty for the first one
    /// written.
    QString timesOn;
    /// The minutes go onto the row of `timesOn` alone, which is then written with quantity 0 where the save
    /// counted nothing of it.
    bool timesOnlyOnTheirRow = false;
    /// Where the table has no time columns: the code of the measure before which the rows of the minutes
    /// stand, whether or not that measure is written; empty for after every measure.
    QString timeRowsBefore;
};

/// Appends the rows of one save to the order's records, in the caller's transaction. The minutes go into
/// rows of their own (DOBA, PRIPR) where the table has no time columns, and otherwise onto one row of the
/// save, which is a row of quantity 0 when the save has no other: an entered time is never lost.
/// Answers how many rows were appended.
int appendRecords(const Unit& unit, const DocumentNumber& order, const OperationEntry& entry);

/// Whether the unit's table of records keeps the minutes in columns DOBA and PRIPR.
bool hasTimeColumns(const Unit& unit);

/// The order's total of a measure, by its exact code: "TD-ODPAD1" leaves out "TD-ODPAD10".
Decimal recordedTotal(const Unit& unit, const DocumentNumber& order, const QString& code);
/// The order's total of the codes that begin with `codePrefix`, such as "BO-SIT" with its card counts.
Decimal recordedTotalStartingWith(const Unit& unit, const DocumentNumber& order, const QString& codePrefix);
/// The minutes recorded on the order for the operation, in whichever form the table keeps them.
Minutes recordedMinutes(const Unit& unit, const DocumentNumber& order, const Operation& operation);

/// One print run of a print window (VYTISK).
struct PrintRun {
    QString location;                                 ///< STAV
    Decimal frontStart, frontEnd, backStart, backEnd; ///< PPOCS, PKONS, ZPOCS, ZKONS
    Decimal oneSidedWaste, twoSidedWaste;             ///< ODPAD1, ODPAD2
    Decimal fronts, backs;                            ///< LICE, RUBY
    QString colour;                                   ///< BARVA
    /// ZADAVAL: the window's print-type digit, "-" and the user.
    QString enteredBy;
};

/// Appends a print run, dated by the computer's clock, in the caller's transaction.
void appendPrintRun(const Unit& unit, const DocumentNumber& order, const PrintRun& run);

/// The order's print runs at a location, in the order they were written.
std::vector<Record> printRuns(const Unit& unit, const DocumentNumber& order, const QString& location);

/// Sheets printed at a location, counted as end counter less start counter of each run.
struct PrintedSheets {
    Decimal fronts;
    Decimal backs;

    bool operator==(const PrintedSheets&) const = default;
};
PrintedSheets printedSheets(const Unit& unit, const DocumentNumber& order, const QString& location);

} // namespace tavelorn
