/*
 * Makes a list with a row for each route statement of the selected table and a quantity column for
 * each commodity of the current stock. The list is opened empty or filled under
 * commodityListAlias, and its commodity columns are recorded under the same alias. The functions
 * that return texts look both up there and address a column by its position, counted from 1, so
 * they give empty texts until the list has been made. Two further functions open and close the
 * tables that a print uses, under aliases of their own.
 */
#include "handles/obprtn.h"
#include "handles/skcisl.h"
#include "handles/skkomo.h"
#include "handles/sypohb.h"
#include "handles/szcisl.h"
#include "handles/szkomp.h"
#include "output/generator/report_data.h"
#include "platform/formula/mask.h"
#include "platform/formula/variables.h"
#include "platform/tables/work_areas.h"
#include "service/devices/device_tables.h"
#include "vending/reports/result_table.h"
#include "vending/reports/route_data.h"
#include "vending/reports/route_reports.h"

namespace tavelorn {
namespace {

const std::vector<std::pair<QString, QString>> statementFields{
    {"DOKLAD", "C 12"},  {"LOKACE", "C 2"},  {"PRKOD", "C 10"},   {"NAZEV", "C 70"},
    {"PRNAZEV", "C 70"}, {"VCISLO", "C 32"}, {"TRZBA", "N 12,2"}, {"STAV", "N 10"},
    {"OPRAVNE", "N 10"}, {"ZETONY", "N 10"}, {"DATUM", "D"},
};

// Shared by the columns on screen and the texts of MNOZDOLV and SOUCETDOLV, so that a quantity
// looks the same in both.
const QString commodityMask = "99 999.999";

/// The firm's commodities, in the order of their codes.
QStringList commoditiesOf(const Unit& stock) {
    // The order comes from opening the table by "KOMODITA". Blank codes are left out because each
    // code becomes the name of a field.
    QStringList codes;
    for (const Record& row : stock.open(skkomo::table, "KOMODITA").all()) {
        const QString code = QString(row[skkomo::komodita]).trimmed();
        if (!code.isEmpty())
            codes << code;
    }
    return codes;
}

/// The fixed fields, then a quantity for each commodity, named by its code.
std::vector<std::pair<QString, QString>> listFields(const QStringList& commodities) {
    std::vector<std::pair<QString, QString>> fields = statementFields;
    for (const QString& code : commodities)
        fields.emplace_back(code, "N 12,3");
    return fields;
}

/// The view names the fixed fields only, as each firm has commodities of its own: the list shows a column
/// for each of them after those.
void showCommodityColumns(const QStringList& commodities) {
    std::vector<BuiltColumn> columns;
    // `field` must be the name that listFields gave the quantity. The order of the codes here also
    // fixes the positions by which the functions below find a column.
    for (const QString& code : commodities)
        columns.push_back({.field = code, .caption = code, .mask = commodityMask, .width = 10});
    setBuiltColumns(commodityListAlias, std::move(columns));
}

const std::vector<TagDefinition> listTags{{.name = "DOKLAD", .key = "DOKLAD"}};

// Both the opening and the closing of the print tables go through this list, so an alias added in
// OTEVRITISKDOLVINA belongs here too.
const QStringList printAliases{"tiskcisl", "tiskkomo", "tiskzar", "tiskszkomp"};

} // namespace

bool INITDOCDOLVINA() {
    const QStringList commodities = commoditiesOf(Unit::current());
    openEmptyRouteResult(commodityListAlias, listFields(commodities), listTags);
    showCommodityColumns(commodities);
    // The variable is set only where it already exists, so the list can also be opened without it.
    if (variables::exists("_ZobrazenySoubor"))
        variables::assign("_ZobrazenySoubor", commodityListAlias);
    return true;
}

bool GENDOCDOLVINA() {
    const QString source = workAreas::selected();
    // Thrown before the result is opened, so a list made earlier stays as it was.
    if (source.isEmpty())
        throw Error("Není vybrána žádná tabulka výkazů, ze které by se seznam sestavil.");
    const Unit stock = Unit::current();
    // Each run starts afresh, so that another source shows only its own statements.
    const std::vector<RouteStatement> statements = [&] {
        // The statements are collected in full before the result is opened below, and from a
        // clone, so the source keeps its place.
        std::vector<RouteStatement> all;
        for (const Record& header : workAreas::get(source).clone().all())
            all.push_back(routeStatement(header));
        return all;
    }();
    // The codes are read anew, so the fields and columns of this run agree even if commodities
    // have changed since the list was opened empty.
    const QStringList commodities = commoditiesOf(stock);
    Cursor& result = openRouteResult(commodityListAlias, listFields(commodities), listTags);
    showCommodityColumns(commodities);
    RouteTables tables;
    Cursor partners = stock.open(obprtn::table, "PRKOD");
    for (const RouteStatement& statement : statements) {
        const Record& header = statement.header;
        // The partner's own name is used only when the statement has a partner, the partner is
        // found and its name is not blank. Otherwise PRNAZEV repeats the NAZEV of the document.
        const bool known = !statement.partner.isEmpty() && partners.seek(statement.partner) &&
                           !QString(partners[obprtn::prnazev]).trimmed().isEmpty();
        Record row = result.newRecord();
        row.set({{Field<QString>("DOKLAD"), DocumentNumber(header[sypohb::doklad]).text()},
                 {Field<QString>("PRKOD"), header[sypohb::prkod]},
                 {Field<QString>("NAZEV"), header[sypohb::nazev]},
                 {Field<QString>("PRNAZEV"),
                  known ? QString(partners[obprtn::prnazev]) : QString(header[sypohb::nazev])},
                 {Field<QString>("VCISLO"), header[sypohb::vcislo]},
                 {Field<Decimal>("TRZBA"), statement.takings},
                 {Field<Decimal>("STAV"), statement.counter},
                 {Field<Decimal>("OPRAVNE"), statement.tests},
                 {Field<Decimal>("ZETONY"), statement.tokens},
                 {Field<Date>("DATUM"), statement.day}});
        // Items of the same commodity add up in one field: stored quantities of 5 and 2.5 give
        // 7.5.
        for (const RouteItem& item : tables.itemsOf(statement)) {
            const QString commodity = tables.commodityCode(item.code).trimmed();
            // A commodity added after the list was made has no column.
            if (commodity.isEmpty() || !row.has(commodity))
                continue;
            // The row takes the first location that is not blank, and only from items counted in a
            // column, since the others were skipped above.
            if (row.value("LOKACE").text().trimmed().isEmpty())
                row.setValue("LOKACE", item.location);
            // Stored quantities, never negative: what went through the machine either way.
            row.setValue(commodity, row.value(commodity).as<Decimal>() + item.stored);
        }
        result.insert(row);
    }
    workAreas::select(commodityListAlias);
    result.top();
    return true;
}

bool DELDOCDOLVINA() {
    removeResult(commodityListAlias);
    return true;
}

// Position 1 is the first commodity column, after the fixed fields. A position outside the columns
// gives an empty text.
QString SLOUPECDOLV(int column) {
    const std::vector<BuiltColumn>& columns = builtColumns(commodityListAlias);
    return column >= 1 && column <= int(columns.size()) ? columns[std::size_t(column - 1)].caption
                                                        : QString();
}

// The quantity in the row where the list now stands. It is empty when the list is not open, has
// run past its last row or lacks the column, and also for zero, so that ZBYTEKDOLV can leave it
// out.
QString MNOZDOLV(int column) {
    const std::vector<BuiltColumn>& columns = builtColumns(commodityListAlias);
    const Cursor* rows = workAreas::find(commodityListAlias);
    if (column < 1 || column > int(columns.size()) || !rows || rows->atEnd())
        return {};
    const Value quantity = rows->record().value(columns[std::size_t(column - 1)].field);
    return quantity.as<Decimal>().isZero() ? QString() : masked(quantity, commodityMask).trimmed();
}

// Joins the quantities that do not fit a print's own columns, from position `first` on. With five
// columns and `first` 4 it tries 4 and 5; if only 5 has a quantity, the text is that caption and
// quantity without a comma. A `first` below 1 counts as 1, and one past the last column gives an
// empty text.
QString ZBYTEKDOLV(int first) {
    const std::vector<BuiltColumn>& columns = builtColumns(commodityListAlias);
    QStringList rest;
    for (int column = std::max(first, 1); column <= int(columns.size()); ++column)
        if (const QString quantity = MNOZDOLV(column); !quantity.isEmpty())
            rest << SLOUPECDOLV(column) + " " + quantity;
    return rest.join(", ");
}

// Sums one column over the whole list, wherever the list stands. Unlike MNOZDOLV it therefore also
// works after the last row. A total of zero gives an empty text.
QString SOUCETDOLV(int column) {
    const std::vector<BuiltColumn>& columns = builtColumns(commodityListAlias);
    const Cursor* rows = workAreas::find(commodityListAlias);
    if (column < 1 || column > int(columns.size()) || !rows)
        return {};
    const QString field = columns[std::size_t(column - 1)].field;
    // A copy of the list walks its rows, so the print's own place in it stays where it is.
    Decimal total;
    for (const Record& row : rows->clone().all())
        total += row.value(field).as<Decimal>();
    return total.isZero() ? QString() : masked(Value(total), commodityMask).trimmed();
}

// The counterpart of ZBYTEKDOLV for totals. Each column tried walks the whole list once.
QString ZBYTEKSOUCTUDOLV(int first) {
    const std::vector<BuiltColumn>& columns = builtColumns(commodityListAlias);
    QStringList rest;
    for (int column = std::max(first, 1); column <= int(columns.size()); ++column)
        if (const QString total = SOUCETDOLV(column); !total.isEmpty())
            rest << SLOUPECDOLV(column) + " " + total;
    return rest.join(", ");
}

bool OTEVRITISKDOLVINA() {
    const QString caller = workAreas::selected();
    const Unit stock = Unit::current();
    // "tiskzar" comes from this fixed unit of the session's firm, while "tiskcisl" and "tiskkomo"
    // come from the current one.
    const Unit service(session().firm(), "SZ", "01");
    // Aliases left from an earlier print are closed first, so that the tables can be opened again
    // under the same names.
    for (const QString& alias : printAliases)
        workAreas::close(alias);
    workAreas::add("tiskcisl", stock.open(skcisl::table, "KOD"));
    workAreas::add("tiskkomo", stock.open(skkomo::table, "KOMODITA"));
    workAreas::add("tiskzar", service.open(szcisl::table, "VCISLO"));
    Cursor components = openComponents(session().firm());
    // Rows with zruseno set are hidden from whoever reads "tiskszkomp".
    components.setTest([](const Record& row) { return !row[szkomp::zruseno]; });
    workAreas::add("tiskszkomp", std::move(components));
    if (!caller.isEmpty())
        workAreas::select(caller);
    return true;
}

bool ZAVRITISKDOLVINA() {
    const QString caller = workAreas::selected();
    for (const QString& alias : printAliases)
        workAreas::close(alias);
    // The selected area may have been one of the tables just closed, so it is selected again only
    // if it is none of them and still exists.
    if (!caller.isEmpty() && !printAliases.contains(caller) && workAreas::find(caller))
        workAreas::select(caller);
    return true;
}

} // namespace tavelorn
