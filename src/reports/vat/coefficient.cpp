/*
 * Settles the year's VAT deduction coefficient while a December return is printed. The routines
 * take the printed return from formula variables, compute every VAT return of the year again by
 * the same statement, sum the cells, derive the coefficient and write the settled figures back
 * into the printed return's working array. The forms from 2009 and 2011 share one procedure,
 * steered by a table of row numbers, while the oldest form has its own. With no December return
 * being printed, a routine does nothing and reports success.
 */
#include "reports/vat/coefficient.h"

#include "core/context/shared_tables.h"
#include "core/context/unit.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/write_context.h"
#include "handles/symain.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/ucvdph.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/work_areas.h"
#include "platform/values/array.h"
#include "platform/values/error.h"
#include "pricing/amounts/rounding.h"
#include "reports/vat/vat_return.h"

#include <functional>

namespace tavelorn {
namespace {

/// The December return being printed, as GENVYKHLDPH lends it.
struct PrintedReturn {
    // The array of the statement's cells, which the settlement reads and into which it publishes
    // its result.
    Value working;
    Date date;
    QString code;
};

// A missing or empty date, or a month other than December, is an ordinary case and gives nothing.
// Once a December date is there, a missing cell array or a selected table without the statement
// field is an error.
std::optional<PrintedReturn> printedDecemberReturn() {
    const std::optional<Value> date = variables::find("_datum");
    const std::optional<Value> working = variables::find("_dphpole");
    if (!date || date->type() != ValueType::Date || date->as<Date>().isEmpty() ||
        date->as<Date>().month() != 12)
        return std::nullopt;
    if (!working || working->type() != ValueType::Array)
        throw Error(QString("Roční vypořádání koeficientu potřebuje údaje tištěného přiznání k DPH."));
    const QString selected = workAreas::selected();
    if (selected.isEmpty() || !workAreas::get(selected).has(ucvdph::vykazdph))
        throw Error(QString("Roční vypořádání koeficientu potřebuje vybranou definici výkazu DPH."));
    // The code keeps its padding, as it serves as the key for finding the statement's definition.
    return PrintedReturn{*working, date->as<Date>(),
                         workAreas::get(selected).record().padded(ucvdph::vykazdph)};
}

/// The cell-wise sum of the figures of every VAT return of the year, each by the printed return's statement.
StatementCells yearTotals(const QString& code, int rows, std::optional<Decimal> coefficient) {
    StatementCells totals(rows, vatColumns);
    for (const Record& header : openTable(sypohb::table).all()) {
        if (!isVatReturn(header))
            continue;
        // An empty coefficient is passed on as such; the corrective settlement calls this a second
        // time with the coefficient from its first pass.
        const std::optional<VatReturn> figures = computeVatReturn(code, header[sypohb::doklad], coefficient);
        if (!figures)
            continue;
        // Cells are counted from 1. The smaller row count limits the loop, so neither table is
        // accessed beyond its end.
        for (int row = 1; row <= std::min(rows, figures->cells.rows()); ++row)
            for (int column = 1; column <= vatColumns; ++column)
                totals.at(row, column) += figures->cells.at(row, column);
    }
    return totals;
}

/// The statement must hold every row that the settlement reads and writes, and no more than its totals keep.
void checkRows(const QString& code, int least, int most) {
    Cursor statements = openTable(ucvdph::table, "vykazdph");
    // An unknown statement counts as having 0 rows and so fails the check below.
    const int rows = statements.seek(code) ? int(statements[ucvdph::maxr]) : 0;
    if (rows < least || rows > most)
        throw Error(
            QString("Roční vypořádání koeficientu potřebuje výkaz DPH o %1 až %2 řádcích; výkaz %3 má %4.")
                .arg(least)
                .arg(most)
                .arg(code.trimmed())
                .arg(rows));
}

Decimal roundedUp(Decimal share) {
    return ZAOKR(share, 2, "N");
}

/// Without any supply that enters the coefficient there is nothing to reduce the deduction by.
Decimal shareOrWhole(Decimal part, Decimal whole) {
    return whole.isZero() ? Decimal(1) : roundedUp(part / whole);
}

/// Where a firm's form generation puts what the settlement reads and writes.
struct Generation {
    // The definition under this key supplies the rounding and receives the yearly code; the cells
    // themselves are computed by the printed return's own statement.
    QString statement;
    int totalRows;
    // Equals results + 2, the highest row that the settlement touches, so it has to move along
    // with that number.
    int leastRows;
    std::vector<int> bases; ///< rows whose base enters the coefficient
    std::vector<int> taxes; ///< rows whose tax enters it
    int test;               ///< its column 3 holds the year's reduced deduction
    int exempt;             ///< the exempt supplies; the row below holds what is subtracted from them
    int reduced;            ///< the deduction at the year's coefficient
    int settled;            ///< the settlement: change, coefficient and the year's settled deduction
    int results;            ///< the three rows of the return's result that the change moves
    std::function<Decimal(const StatementCells& totals)> turnover;
};

// Takes column 2 of the base rows and column 1 of the tax rows. With 910 in those rows and 10 in
// column 1 below the exempt row, the supplies are 900; with 120 exempt and 20 subtracted from it
// in column 2, the whole is 1000 and the share 0.90.
Decimal coefficientOf(const StatementCells& totals, const Generation& form) {
    Decimal supplies = -totals.at(form.exempt + 1, 1);
    for (const int row : form.bases)
        supplies += totals.at(row, 2);
    for (const int row : form.taxes)
        supplies += totals.at(row, 1);
    const Decimal share =
        shareOrWhole(supplies, supplies + totals.at(form.exempt, 2) - totals.at(form.exempt + 1, 2));
    // A share of 0.95 or more counts as full deduction: 960 of 1000 gives 1, not 0.96. The test
    // sees the share after rounding, so the rounding can decide the case.
    return share >= Decimal::fromScaled(95, 2) ? Decimal(1) : share;
}

// For payer type 1, 2,000,000 up to and including 10,000,000 gives M, less gives Q and more gives
// M10. For others, below 2,000,000 gives Q2, below 10,000,000 gives Q, and from there on M10.
QString yearlyCode(Decimal turnover) {
    const Decimal small(2'000'000), large(10'000'000);
    if (firmRow()[symain::typplatce] == 1)
        return turnover > large ? "M10" : turnover >= small ? "M" : "Q";
    return turnover < small ? "Q2" : turnover < large ? "Q" : "M10";
}

void storeYearlyCode(const QString& statement, const QString& code) {
    Cursor statements = openTable(ucvdph::table, "vykazdph");
    // Without a definition for the form there is nowhere to keep the code, and the settlement goes
    // on without it.
    if (!statements.seek(statement))
        return;
    const Unit books = Unit::current();
    GuardedTransaction transaction(books.firm());
    statements.update({{ucvdph::rockod, code}}, WriteContext(books));
    transaction.commit();
}

struct Rounding {
    Decimal places;
    QString mode;
};

/// A missing definition rounds by places 0 and no mode.
Rounding roundingOf(const QString& statement) {
    Cursor statements = openTable(ucvdph::table, "vykazdph");
    if (!statements.seek(statement))
        return {};
    return {statements[ucvdph::zaokr], statements[ucvdph::zaokrtyp]};
}

/// A corrective return of the year's end is settled at the year's own coefficient.
bool printsCorrectiveReturn() {
    // The document must exist and its code must begin with HLDPHD; no document number, a blank one
    // or an unknown one means an ordinary return.
    const std::optional<Value> printed = variables::find("_tisteny_doklad");
    if (!printed || printed->type() != ValueType::Text || printed->text().trimmed().isEmpty())
        return false;
    Cursor headers = openTable(sypohb::table, "doklad");
    return headers.seek(DocumentNumber(printed->text().trimmed())) &&
           headers.record().padded(sypohb::prkod).startsWith("HLDPHD");
}

bool settleCoefficient(const Generation& form) {
    const std::optional<PrintedReturn> printed = printedDecemberReturn();
    if (!printed)
        return true;
    const Selection kept;
    // The check stands before the yearly code is stored and before fixed row numbers are used, so
    // an unsuitable statement stops the settlement with nothing changed.
    checkRows(printed->code, form.leastRows, form.totalRows);
    StatementCells cells = cellsOf(printed->working.array());
    const StatementCells totals = yearTotals(printed->code, form.totalRows, {});
    // Stored even when the year has no reduced deduction to settle.
    storeYearlyCode(form.statement, yearlyCode(form.turnover(totals)));

    const int settled = form.settled;
    // When the year has no reduced deduction, the settled row keeps the figures that the printed
    // return brought.
    if (!totals.at(form.test, 3).isZero()) {
        const Rounding rounding = roundingOf(form.statement);
        const Decimal first = coefficientOf(totals, form);
        cells.at(settled, 2) = first;
        if (printsCorrectiveReturn()) {
            cells.at(form.reduced, 2) = first;
            // The first coefficient changes the returns themselves, so the year is computed again
            // with it and the coefficient derived once more. If it comes out the same, the
            // recomputed deduction is already the settled one and the change is 0; otherwise the
            // deduction is calculated at the second coefficient and the difference becomes the
            // change.
            const StatementCells again = yearTotals(printed->code, form.totalRows, first);
            const Decimal second = coefficientOf(again, form);
            cells.at(settled, 2) = second;
            cells.at(settled, 3) =
                second == first ? again.at(form.reduced, 1)
                                : ZAOKR(again.at(form.test, 3) * second, rounding.places, rounding.mode);
            cells.at(settled, 1) =
                second == first ? Decimal(0) : cells.at(settled, 3) - again.at(form.reduced, 1);
        } else {
            // With 1000 to be reduced, a coefficient of 0.90 and 850 already deducted during the
            // year, the settled deduction is 900 and the change 50.
            cells.at(settled, 3) = ZAOKR(totals.at(form.test, 3) * first, rounding.places, rounding.mode);
            cells.at(settled, 1) = cells.at(settled, 3) - totals.at(form.reduced, 1);
        }
    }
    // The change raises the first and third result rows and lowers the second by the same amount:
    // a change of 50 gives +50, -50 and +50.
    cells.at(form.results, 1) += cells.at(settled, 1);
    cells.at(form.results + 1, 1) -= cells.at(settled, 1);
    cells.at(form.results + 2, 1) += cells.at(settled, 1);
    cells.publishInto(printed->working.array());
    return true;
}

/// The revenue accounts of the ledger: what was credited to them less what was debited.
Decimal ledgerTurnover() {
    Decimal turnover;
    // Cancelled lines are left out.
    for (const Record& line : openTable(uckohb::table, "ucetno").startingWith(Prefix{"60"}))
        if (!line[uckohb::zruseno])
            turnover += line[uckohb::ucstr] ? -line[uckohb::castka] : line[uckohb::castka];
    return turnover;
}

// The turnover comes from the ledger here, so the year's cell totals passed to it are not used.
const Generation from2011{.statement = "DPH2011",
                          .totalRows = 70,
                          .leastRows = 65,
                          .bases = {1, 2, 20, 21, 22, 23, 24, 25},
                          .taxes = {26, 31},
                          .test = 46,
                          .exempt = 50,
                          .reduced = 52,
                          .settled = 53,
                          .results = 63,
                          .turnover = [](const StatementCells&) { return ledgerTurnover(); }};

const Generation from2009{.statement = "DPH2009",
                          .totalRows = 60,
                          .leastRows = 39,
                          .bases = {1, 2, 13, 14, 15, 16, 17, 18},
                          .taxes = {19},
                          .test = 27,
                          .exempt = 29,
                          .reduced = 31,
                          .settled = 32,
                          .results = 37,
                          .turnover = [](const StatementCells& totals) {
                              Decimal turnover = totals.at(1, 2) + totals.at(2, 2);
                              // Together with rows 1 and 2, column 2 of rows 9 to 18 makes up the
                              // turnover; rows 3 to 8 are left out.
                              for (int row = 9; row <= 18; ++row)
                                  turnover += totals.at(row, 2);
                              return turnover;
                          }};

/// The oldest form settles the whole year's reduced deduction in the December return.
bool ROCNIKOEF2004() {
    const std::optional<PrintedReturn> printed = printedDecemberReturn();
    if (!printed)
        return true;
    const Selection kept;
    // The cells are read before the check because their row count is its upper limit.
    StatementCells cells = cellsOf(printed->working.array());
    checkRows(printed->code, 39, cells.rows());
    const StatementCells totals = yearTotals(printed->code, cells.rows(), {});
    // With 900 less 100 taxed and 250 less 50 added to the whole, the share is 800 / 1000 = 0.80,
    // and a yearly 500 in row 28 settles at 400. Unlike in the later forms, a share of 0.95 or
    // more is not raised to 1, and neither the yearly code nor other result rows are touched.
    const Decimal taxed = totals.at(35, 2) - totals.at(36, 2);
    const Decimal share = shareOrWhole(taxed, taxed + totals.at(37, 2) - totals.at(38, 2));
    cells.at(39, 3) = share;
    cells.at(39, 1) = totals.at(28, 3) * share;
    cells.at(39, 2) = cells.at(39, 1) - cells.at(38, 2);
    cells.publishInto(printed->working.array());
    return true;
}

} // namespace

// The year 2008 still takes the oldest routine, 2009 and 2010 the middle one, and 2011 onwards the
// last. The names returned must match those registered below.
QString settlementRoutineFor(int year) {
    return year < 2009 ? "ROCNIKOEF2004" : year < 2011 ? "ROCNIKOEF2009" : "ROCNIKOEF2011";
}

void registerCoefficientSettlement(Registry& names) {
    names.routine("ROCNIKOEF2004", &ROCNIKOEF2004);
    names.routine("ROCNIKOEF2009", [] { return settleCoefficient(from2009); });
    names.routine("ROCNIKOEF2011", [] { return settleCoefficient(from2011); });
}

} // namespace tavelorn
