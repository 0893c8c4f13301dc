/*
 * Computes the figures of one VAT return from a statement's definition and publishes them for its
 * prints. GENVYKHLDPH chooses the document, and computeVatReturn sums the document's journal lines
 * by VAT code and side, places the sums in cells, rounds them and then applies the statement's
 * rules. The result goes either into the caller's second argument or, after the supplementary
 * action or the December settlement has had its turn, into the public array. The coefficient used
 * is published by computeVatReturn itself, so it changes on both paths.
 */
#include "reports/vat/vat_return.h"

#include "core/access/rights.h"
#include "core/context/unit.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/ucvdph.h"
#include "handles/ucvdpp.h"
#include "handles/ucvdps.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/work_areas.h"
#include "platform/values/array.h"
#include "platform/values/text.h"
#include "pricing/amounts/rounding.h"
#include "reports/vat/coefficient.h"

#include <map>

namespace tavelorn {
namespace {

/// The statement's rows are the form's; a line or a rule that names another row does not count.
bool onForm(const VatReturn& figures, int row) {
    // The cells are sized from this same field, so a row that passes here exists in them.
    return row >= 1 && row <= figures.statement[ucvdph::maxr];
}

/// Where the statement puts the tax of a VAT code and side: its row and the column of the tax.
using Places = std::map<QString, std::pair<int, int>>;

// The key is the padded code followed by T or F for the side, and placeLines must build its lookup
// the same way. A tax column outside 3 to 9 falls back to 1, so a definition naming column 2 or 12
// puts the tax in column 1 and never among the bases. When a code and side occur twice, the later
// row wins.
Places placesOf(const QString& code) {
    Places places;
    for (const Record& place : openTable(ucvdpp::table, "vykazdph").startingWith(code)) {
        const int column = place[ucvdpp::sloupec];
        places[place.padded(ucvdpp::dphkod) + (place[ucvdpp::ucstr] ? "T" : "F")] = {
            place[ucvdpp::radek], column >= 3 && column <= vatColumns ? column : 1};
    }
    return places;
}

/// The lines on the return's account, summed by VAT code and side before they are placed; the lines that
/// clear the VAT accounts name the return as their item.
void placeLines(VatReturn& figures, const QString& code, const DocumentNumber& document) {
    struct Sums {
        Decimal tax, base;
    };
    std::map<std::pair<QString, bool>, Sums> byCode;
    Cursor journal = openTable(uckohb::table, "doklad");
    // The date comes from the first line found, even if that line is one the loop below skips.
    if (journal.seek(document))
        figures.date = journal[uckohb::datum];
    // A quarter's return may carry many lines, of which these few fields count, summed in any order.
    const std::vector<Record> lines = journal.startingWith(document).inStoredOrder().records(
        {uckohb::saldo.id(), uckohb::ucstr.id(), uckohb::castka.id(), uckohb::odkazc.id(),
         uckohb::odkazn.id()});
    for (const Record& line : lines) {
        if (line[uckohb::saldo] == document)
            continue;
        Sums& sums = byCode[{line[uckohb::odkazc], line[uckohb::ucstr]}];
        sums.tax += line[uckohb::castka];
        sums.base += line[uckohb::odkazn];
    }
    const Places places = placesOf(code);
    for (const auto& [key, sums] : byCode) {
        // Code "A1" on the true side looks up "A1 T"; without the padding short codes would miss
        // their place.
        const auto place = places.find(padded(key.first, 3).left(3) + (key.second ? "T" : "F"));
        if (place == places.end() || !onForm(figures, place->second.first))
            continue;
        const auto [row, taxColumn] = place->second;
        figures.cells.at(row, 2) += sums.base;
        figures.cells.at(row, taxColumn) += sums.tax;
    }
}

// Rules work on the cells in place and in the index's order, so a later rule sees what earlier
// ones added to its source row.
void applyRules(VatReturn& figures, const QString& code) {
    const Decimal places = figures.statement[ucvdph::zaokr];
    const QString mode = figures.statement[ucvdph::zaokrtyp];
    // The right changes the rounding of the coefficient's product only; plain cells keep the
    // statement's mode.
    const QString coefficientMode = Ispris("ZAOKRKOEF", {.module = "UC"}) ? QString("D") : mode;
    StatementCells& cells = figures.cells;
    for (const Record& rule : openTable(ucvdps::table, "vyur").startingWith(code)) {
        const int from = rule[ucvdps::radek];
        const int to = rule[ucvdps::sumrad];
        if (!onForm(figures, from) || !onForm(figures, to))
            continue;
        // Type 1 adds the source row, any other type subtracts it.
        const int sign = rule[ucvdps::typzprac] == 1 ? 1 : -1;
        if (!rule[ucvdps::bezkor]) {
            for (int column = 1; column <= vatColumns; ++column)
                cells.at(to, column) += sign * cells.at(from, column);
            continue;
        }
        // With coefficient 0.8, columns 3 and 4 holding 100 and 50, and a positive sign, 0.8 * 150
        // = 120 is added to column 1. The sign is applied before rounding, so the mode sees the
        // signed amount. Of the target row only tax and base change here.
        const Decimal reduced = sign * cells.at(from, 3) + sign * cells.at(from, 4);
        cells.at(to, 1) += ZAOKR(figures.coefficient * reduced, places, coefficientMode);
        cells.at(to, 2) += sign * cells.at(from, 2);
    }
}

// A missing variable, one that is not text and a blank one all count as not lent.
std::optional<QString> lentText(const QString& name) {
    const std::optional<Value> value = variables::find(name);
    if (!value || value->type() != ValueType::Text || value->text().trimmed().isEmpty())
        return std::nullopt;
    return value->text().trimmed();
}

/// The settlement's document, the document that a print of the register names, or the selected header.
DocumentNumber printedDocument() {
    // This name is taken as it is, without looking for its header, and outranks the other two
    // sources.
    if (const std::optional<QString> current = lentText("_akt_doklad"))
        return DocumentNumber(*current);
    // The register's print lends the printed document's key; one that names no header leaves the choice to
    // the selection.
    if (const std::optional<QString> printed = lentText("_tisteny_doklad")) {
        if (openTable(sypohb::table, "doklad").seek(DocumentNumber(*printed)))
            return DocumentNumber(*printed);
    }
    const QString selected = workAreas::selected();
    if (selected.isEmpty())
        return {};
    const Cursor& source = workAreas::get(selected);
    return source.has(sypohb::doklad) ? source[sypohb::doklad] : DocumentNumber();
}

// An existing variable keeps its value; the initial one serves only a name not yet declared.
void declarePublic(const QString& name, const Value& initial) {
    if (!variables::exists(name))
        variables::publish({name, initial});
}

/// The working state that the supplementary action and the year's settlement read and change: the figures
/// `_dphpole`, the return's day `_datum`, and the statement's definition as the selected row.
void runAfterSums(VatReturn& figures) {
    // A definition's own action takes the place of the December settlement; the two never both
    // run.
    const QString action = figures.statement[ucvdph::postakce].trimmed();
    const bool december = !figures.date.isEmpty() && figures.date.month() == 12;
    if (action.isEmpty() && !december)
        return;
    Value working{arrayOf(figures.cells)};
    const Scope lent{{"_dphpole", working}, {"_datum", figures.date}};
    Cursor statements = openTable(ucvdph::table, "vykazdph");
    statements.seek(figures.statement.padded(ucvdph::vykazdph));
    const QString alias = uniqueName();
    // The locals are destroyed in reverse order, so the selection ends before the alias it names,
    // and the alias before its cursor.
    const Alias shared(alias, statements);
    const Selection selected(alias);
    if (!action.isEmpty())
        Formula(action).evaluate();
    else
        registry().call(settlementRoutineFor(figures.date.year()));
    // Must be read while the lent scope is still open. If the name no longer holds an array, the
    // working one is used.
    const std::optional<Value> changed = variables::find("_dphpole");
    figures.cells =
        cellsOf(changed && changed->type() == ValueType::Array ? changed->array() : working.array());
}

void GENVYKHLDPH(std::span<Value> arguments) {
    // Declared before anything can return early, so both names exist even when the code has no
    // definition.
    declarePublic(vatFiguresName, Value(Array(1, 0)));
    declarePublic(vatCoefficientName, Value(Decimal(0)));
    const Selection remembered;
    const QString code = arguments.empty() ? QString() : arguments[0].as<QString>();
    // A second argument holding an empty value counts as not given.
    const bool intoArgument = arguments.size() > 1 && arguments[1] != Value();
    std::optional<VatReturn> figures = computeVatReturn(code, printedDocument());
    if (!figures)
        return;
    // This path skips the action and the settlement and leaves the public array alone.
    if (intoArgument) {
        arguments[1] = Value(arrayOf(figures->cells));
        return;
    }
    runAfterSums(*figures);
    variables::assign(vatFiguresName, Value(arrayOf(figures->cells)));
}

// Only the figures are released; the published coefficient stays.
bool RMHLDPH() {
    variables::release(vatFiguresName);
    return true;
}

} // namespace

Array arrayOf(const StatementCells& cells) {
    Array array(cells.rows(), cells.columns());
    cells.publishInto(array);
    return array;
}

// Columns past the ninth are dropped, and cells that hold no number are not copied. An array
// without rows still gives one row.
StatementCells cellsOf(const Array& array) {
    StatementCells cells(std::max(array.rows(), 1), vatColumns);
    for (int row = 1; row <= array.rows(); ++row)
        for (int column = 1; column <= std::min(array.columns(), vatColumns); ++column)
            if (array.at(row, column).type() == ValueType::Number)
                cells.at(row, column) = array.at(row, column).as<Decimal>();
    return cells;
}

bool isVatReturn(const Record& header) {
    return header[sypohb::doklad].module() == u"UD" && header.padded(sypohb::prkod).startsWith("HLDPH");
}

std::optional<VatReturn> computeVatReturn(const QString& code, const DocumentNumber& document,
                                          std::optional<Decimal> coefficient) {
    Cursor statements = openTable(ucvdph::table, "vykazdph");
    if (!statements.seek(code))
        return std::nullopt;
    VatReturn figures{.statement = statements.record(),
                      .cells = StatementCells(std::max(int(statements[ucvdph::maxr]), 1), vatColumns),
                      .date = {},
                      .coefficient = coefficient.value_or(statements[ucvdph::koef])};
    variables::assign(vatCoefficientName, Value(figures.coefficient));
    // Without a document the cells get no journal amounts and the date stays empty, which also
    // rules out the December settlement.
    if (!document.isEmpty())
        placeLines(figures, code, document);
    const Decimal places = figures.statement[ucvdph::zaokr];
    const QString mode = figures.statement[ucvdph::zaokrtyp];
    // Rounding precedes the rules so that totals agree with the cells shown: 10.4 and 10.4 rounded
    // to whole units add up to 20, while their exact sum 20.8 would round to 21.
    for (Decimal& cell : figures.cells)
        cell = ZAOKR(cell, places, mode);
    applyRules(figures, code);
    return figures;
}

void registerVatReturn(Registry& names) {
    // The routine answers true even when no definition was found and nothing was computed.
    names.routine("GENVYKHLDPH", [](std::span<Value> arguments) {
        GENVYKHLDPH(arguments);
        return Value(true);
    });
    names.routine("RMHLDPH", &RMHLDPH);
    registerCoefficientSettlement(names);
}

} // namespace tavelorn
