/*
 * Keeps an order's planned materials as rows by type, where a change cancels the live row and adds
 * another, so earlier plans stay readable. Opening a plan first brings the unit's table to a
 * layout with numeric row numbers, which cancelling relies on. Saving a page walks the rules of
 * its types, and each rule decides whether the live row stands, is renewed or is replaced. The
 * cursor shared by the methods passes over cancelled rows.
 */
#include "cards/records/material_plan.h"

#include "core/context/session.h"
#include "core/context/unit_tables.h"
#include "core/writes/row_writes.h"
#include "handles/vyspec.h"
#include "platform/tables/database.h"
#include "platform/tables/lock.h"
#include "platform/values/clock.h"

#include <algorithm>

namespace tavelorn {
namespace {

constexpr int codeWidth = 15;

// A table without the field answers false as well, and so gets altered.
bool hasNumericRowNumber(const TableDefinition& table) {
    const auto field = std::ranges::find(table.fields, vyspec::nrrec.name(), &FieldDefinition::name);
    return field != table.fields.end() &&
           (field->type == FieldType::Number || field->type == FieldType::Integer);
}

/// Rows that an older layout held without a number get the one their place in the table gives.
void numberUnnumbered(Database& firm, const QString& table) {
    // Cancelling tells rows of the same order, type and code apart by this number, so rows sharing
    // a zero would be indistinguishable.
    Cursor rows = firm.open(table);
    for (const Record& row : rows.all()) {
        if (row[vyspec::nrrec] <= 0)
            rows.update({{vyspec::nrrec, static_cast<int>(rows.recordNumber())}});
    }
}

// Cutting can leave a blank at the end, hence the second trim: 14 characters, a blank and more
// text come out as the 14 characters. Codes are stored and compared in this form, so an overlong
// code does not look new at every save.
QString trimmedCode(const QString& code) {
    return code.trimmed().left(codeWidth).trimmed();
}

// Pads or cuts to exactly the width, so trailing blanks make no difference: at width 7, "12" and
// "12   " are equal, and so are two texts that differ only from the eighth character on.
QString comparedPart(const QString& figures, int width) {
    return figures.leftJustified(width, u' ', true);
}

using enum Renewal;
using enum Cancellation;

// Each rule gives the type, when its row is replaced, how the old row is cancelled and how many
// characters of the figures are compared. A type may follow another rule on another page: PPLAST
// is replaced at every save here, but only on a new code on the reduced page.
const std::vector<PlanTypeRule> plasticsPage = {
    {"PPLAST", Always},
    {"ZPLAST", Always},
    {"POPLAST", Always},
    {"ZOPLAST", Always},
    {"POVER", OnNewCode, Signed},
    {"ZOVER", OnNewCode, Signed},
    {"MGPASKA", OnNewCode, Signed},
    {"BCIP", OnNewCodeElseRefresh},
    {"KCIP", OnNewCodeElseRefresh},
    {"MPLAST", OnNewCode},
    {"MPLAST1", OnNewCode},
    {"HOTSTAMP", OnNewCodeOrFigures, Plain, 12},
    {"HOTSTAMP2", OnNewCodeOrFigures, Plain, 12},
    {"HOLOGRAM", OnNewCodeOrFigures, Plain, 12},
    {"HOLOGRAM2", OnNewCodeOrFigures, Plain, 12},
    {"OBAL1", OnNewCodeOrFigures, Plain, 7},
    {"OBAL2", OnNewCodeOrFigures, Plain, 7},
    {"OBAL3", OnNewCodeOrFigures, Plain, 7},
};

const std::vector<PlanTypeRule> paperPage = {
    {"PAPIR", Always},
    {"POVER", OnNewCode, Signed},
    {"ZOVER", OnNewCode, Signed},
    {"MGPASKA", OnNewCode, Signed},
    {"PAPIRA", Always},
    {"PAPIRB", Always},
    {"PAPIRC", Always},
};

// The reduced page plans one plastic, and keeps its row while the code stays.
const std::vector<PlanTypeRule> reducedPage = {
    {"PPLAST", OnNewCode},
    {"POVER", OnNewCode, Signed},
    {"ZOVER", OnNewCode, Signed},
    {"MGPASKA", OnNewCode, Signed},
};

const std::vector<PlanTypeRule> overproductionPage = {
    {"NADP11", OnNewCode, Signed},   {"NADP12", OnNewCode, Signed}, {"NADP13", OnNewCode, Signed},
    {"NADP21", OnNewCode, Signed},   {"NADP22", OnNewCode, Signed}, {"NADP23", OnNewCode, Signed},
    {"ZAKKARTY", OnNewCode, Signed}, {"BILEK", OnNewCode, Signed},
};

} // namespace

const std::vector<PlanTypeRule>& planTypesOf(PlanPage page) {
    switch (page) {
    case PlanPage::Plastics: return plasticsPage;
    case PlanPage::Paper: return paperPage;
    case PlanPage::ReducedPlastics: return reducedPage;
    case PlanPage::Overproduction: return overproductionPage;
    }
    return plasticsPage;
}

void prepareMaterialPlan(const Unit& unit) {
    Database& firm = unit.firm();
    const QString name = unit.tableName(vyspec::table);
    const TableDefinition wanted =
        Database::at(templateFolder).definition(vyspec::table.inSet("01")).named(name);
    if (!firm.has(name)) {
        firm.create(wanted);
        return;
    }
    // Only the row number's type is looked at; other differences from the template do not cause a
    // change of layout.
    if (hasNumericRowNumber(firm.definition(name)))
        return;
    // Others read the table meanwhile; while one of them writes it, the older layout serves until next time.
    if (const Lock exclusive = Lock::table(firm, name)) {
        // The lock lasts to the end of this block, so it covers the numbering too.
        firm.alter(wanted);
        numberUnnumbered(firm, name);
    }
}

// The comma expression prepares the table before the cursor opens it, as it may not exist yet or
// may still have to be altered.
MaterialPlan::MaterialPlan(const Unit& unit)
    : unit_(unit), rows_((prepareMaterialPlan(unit), unit.open(vyspec::table, "doklad"))) {
    rows_.setTest([](const Record& row) { return !row[vyspec::zruseno]; });
}

std::optional<Record> MaterialPlan::active(const DocumentNumber& order, const QString& type) {
    // The type is a whole piece of the key, so "MPLAST" never finds "MPLAST1".
    if (!rows_.seek(order, type))
        return std::nullopt;
    return rows_.record();
}

std::vector<Record> MaterialPlan::activeRows(const DocumentNumber& order) {
    return rows_.startingWith(order).records();
}

Record MaterialPlan::append(const DocumentNumber& order, const QString& type, const QString& code,
                            const QString& figures) {
    return append(order, type, code, figures, {});
}

// The further changes are set last, so they win over the values filled in here.
Record MaterialPlan::append(const DocumentNumber& order, const QString& type, const QString& code,
                            const QString& figures, const Changes& also) {
    Record row = rows_.newRecord();
    row.set({{vyspec::doklad, order},
             {vyspec::typ, type},
             {vyspec::kod, trimmedCode(code)},
             {vyspec::zadaval, session().gaktjmeno},
             {vyspec::datzada, Clock::today()},
             {vyspec::opravil, figures}});
    row.set(also);
    return MainIns(rows_, row, WriteContext(unit_, order));
}

void MaterialPlan::cancel(const Record& row, Cancellation cancellation) {
    const DocumentNumber order = row[vyspec::doklad];
    // This cursor has no filter of its own, so the loop must pass over cancelled rows itself.
    Cursor stored = unit_.open(vyspec::table, "doklad");
    for (const Record& candidate : stored.startingWith(order, row[vyspec::typ], row[vyspec::kod])) {
        if (candidate[vyspec::zruseno] || candidate[vyspec::nrrec] != row[vyspec::nrrec])
            continue;
        Record cancelled = candidate;
        cancelled.set(
            {{vyspec::doklad, order.lowered()}, {vyspec::zruseno, true}, {vyspec::datopra, Clock::today()}});
        // On a live row this field holds the figures; a signed cancellation overwrites them with
        // the user's name.
        if (cancellation == Cancellation::Signed)
            cancelled.set(vyspec::opravil, session().gaktjmeno);
        MainEdit(stored, cancelled, WriteContext(unit_, order));
        // The edit changes the order number that the loop searches by, so the loop ends here.
        return;
    }
}

// Unlike append, this carries over every field of the old row that the changes do not name. The
// row number is zeroed so that the copy does not keep the number of the cancelled row.
Record MaterialPlan::renew(const Record& row, const Changes& changes) {
    cancel(row);
    Record copy = row;
    copy.set({{vyspec::datzada, Clock::today()}, {vyspec::nrrec, 0}});
    copy.set(changes);
    return MainIns(rows_, copy, WriteContext(unit_, row[vyspec::doklad]));
}

// A type of the page that is absent from the given materials counts as emptied, and its live row
// is cancelled. Callers must therefore pass the whole page, not just what changed.
void MaterialPlan::savePage(const DocumentNumber& order, PlanPage page, const PlannedPage& planned) {
    for (const PlanTypeRule& rule : planTypesOf(page)) {
        const auto given = planned.find(rule.type);
        save(order, rule, given == planned.end() ? PlannedMaterial{} : given->second);
    }
}

void MaterialPlan::save(const DocumentNumber& order, const PlanTypeRule& rule,
                        const PlannedMaterial& planned) {
    const QString code = trimmedCode(planned.code);
    const std::optional<Record> live = active(order, rule.type);
    if (code.isEmpty()) {
        if (live)
            cancel(*live, rule.cancellation);
        return;
    }
    if (!live) {
        append(order, rule.type, code, planned.figures);
        return;
    }
    const bool newCode = (*live)[vyspec::kod] != code;
    switch (rule.renewal) {
    case Renewal::Always: break;
    // With the code unchanged the row stays as it is, and new figures are not stored.
    case Renewal::OnNewCode:
        if (!newCode)
            return;
        break;
    // For OBAL1, with width 7, the same code with figures changed only after the seventh character
    // keeps the old row and its old figures.
    case Renewal::OnNewCodeOrFigures:
        if (!newCode && comparedPart((*live)[vyspec::opravil], rule.comparedWidth) ==
                            comparedPart(planned.figures, rule.comparedWidth))
            return;
        break;
    // The same code still gets a new row at each save, with the new figures and the rest copied
    // from the old one.
    case Renewal::OnNewCodeElseRefresh:
        if (!newCode) {
            renew(*live, {{vyspec::opravil, planned.figures}});
            return;
        }
        break;
    }
    // Cancelling comes first, so the order does not hold two live rows of the type in between.
    cancel(*live, rule.cancellation);
    append(order, rule.type, code, planned.figures);
}

} // namespace tavelorn
