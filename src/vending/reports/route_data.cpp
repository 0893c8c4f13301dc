/*
 * Reads route statements, their goods and the machines' prices, and works out the figures that
 * reports and look-ups ask for. A source's filter is split into a period and the rest, its rows
 * become statements sorted by machine and day, and DrinkCount turns a statement's items into cups,
 * drinks and value. It draws on RouteTables for items, commodities and recipes, and on
 * MachinePrices, which follows one of two price models by a flag read at construction. Methods of
 * RouteTables move shared cursors, so each reads its row right after its seek. DOLVINACENA and its
 * like build a MachinePrices per call, while commodityDrinkPrice works on objects that its caller
 * keeps open.
 */
#include "vending/reports/route_data.h"

#include "core/access/rights.h"
#include "handles/skcisl.h"
#include "handles/skctab.h"
#include "handles/skkomo.h"
#include "handles/skuchb.h"
#include "handles/skvkus.h"
#include "handles/sypohb.h"
#include "handles/szcen2.h"
#include "handles/szceny.h"
#include "handles/szcisl.h"
#include "handles/szkomp.h"
#include "output/generator/report_data.h"
#include "platform/tables/work_areas.h"
#include "platform/values/czech.h"
#include "platform/values/text.h"
#include "pricing/prices/stock_prices.h"
#include "service/devices/device_tables.h"

namespace tavelorn {
namespace {

// Without a current "SZ" unit in the session, unit "01" is taken. RouteTables and VRATKAVAKOMOMN
// both come here, so they read the same machine register.
Unit serviceUnit() {
    const QString number = session().currentUnit("SZ").trimmed();
    return Unit(session().firm(), "SZ", number.isEmpty() ? QString("01") : number);
}

} // namespace

// Each pass searches on from the brace found before. In "{A} AND {B}" with which = 2 the passes
// find positions 0 and 8, the closing brace is at 10, and the text between, "B", is parsed. A
// missing brace gives no date.
std::optional<Date> dateIn(const QString& clause, int which) {
    qsizetype open = -1;
    for (int k = 0; k < which; ++k) {
        open = clause.indexOf(u'{', open + 1);
        if (open < 0)
            return std::nullopt;
    }
    const qsizetype close = clause.indexOf(u'}', open + 1);
    if (close < 0)
        return std::nullopt;
    return czech::parseDate(clause.mid(open + 1, close - open - 1));
}

namespace {

/// The drinks of a machine: its non-empty component columns, cut to an item code.
QStringList drinksOf(const Record& machine) {
    QStringList drinks;
    for (int k = 1; k <= componentSlots(machine); ++k) {
        // The cut to 15 characters comes before the trim, so neither text beyond the code nor its
        // padding gets into the drink's code.
        const QString drink = machine.value(QString("KOMP%1").arg(k)).text();
        if (!drink.trimmed().isEmpty())
            drinks << drink.left(15).trimmed();
    }
    return drinks;
}

} // namespace

bool isRefill(const Record& header) {
    return header[sypohb::ukonceno] || header[sypohb::plneni];
}

// Machine and partner are trimmed here because the sort, the grouping by machine and the price
// cache compare the plain text. The whole header is kept as well, since itemsOf takes the document
// number from it.
RouteStatement routeStatement(const Record& header) {
    return {.header = header,
            .machine = QString(header[sypohb::vcislo]).trimmed(),
            .partner = QString(header[sypohb::prkod]).trimmed(),
            .day = header[sypohb::phdat],
            .counter = header[sypohb::vypno],
            .tests = Decimal(header[sypohb::lident]),
            .tokens = header[sypohb::porident],
            .takings = header[sypohb::fdevcastka],
            .refill = isRefill(header)};
}

// The order of the tests matters: ">=" also contains ">", and "<=" contains "<", so the longer
// sign is tried first. Strict signs move the bound by one day: "> 10 March" gives a lower bound of
// 11 March. A date without a sign bounds both sides, and a clause without a date leaves both open.
DayBounds boundsOf(const QString& dateClause) {
    const QString clause = dateClause.toUpper();
    const std::optional<Date> first = dateIn(clause, 1);
    if (!first)
        return {};
    if (clause.contains("BETWEEN"))
        return {first, dateIn(clause, 2)};
    if (clause.contains(">="))
        return {first, std::nullopt};
    if (clause.contains(">"))
        return {*first + 1, std::nullopt};
    if (clause.contains("<="))
        return {std::nullopt, first};
    if (clause.contains("<"))
        return {std::nullopt, *first - 1};
    return {first, first};
}

std::vector<RouteStatement> statementsOf(const Cursor& source) {
    std::vector<RouteStatement> statements;
    // A clone is walked, so reading the statements does not move the caller's own cursor.
    for (const Record& header : source.clone().all())
        statements.push_back(routeStatement(header));
    // By the trimmed number, which orders as the padded one does, so that no comparison builds a text.
    std::ranges::stable_sort(statements, [](const RouteStatement& a, const RouteStatement& b) {
        const int machine = QString::compare(a.machine, b.machine);
        // Statements of the same machine and day compare as equal, and the stable sort keeps them
        // in the source's order. forEachMachine relies on each machine's statements lying side by
        // side.
        return machine < 0 || (machine == 0 && a.day < b.day);
    });
    return statements;
}

SplitSource splitSource(Cursor& source) {
    SplitSource split;
    const QString filter = source.filter().text();
    // A filter that does not mention PHDAT stays as it is, with dated false and both bounds open.
    if (filter.contains("PHDAT", Qt::CaseInsensitive)) {
        const FilterPeriod period = periodOfOperator(filter, "PHDAT", session().gdatum);
        split.dated = !period.dateClause.trimmed().isEmpty();
        split.period = boundsOf(period.dateClause);
        source.setFilter(Formula(period.remaining));
    }
    // Read after the date clause has left the filter; read earlier, the statements before the
    // period would be missing. The list therefore also holds days outside the period, which the
    // caller must test with period.holds.
    split.statements = statementsOf(source);
    return split;
}

// The tables

RouteTables::RouteTables()
    : stock_(Unit::current()), service_(serviceUnit()), items_(stock_.open(skuchb::table, "CISLOUC")),
      stockItems_(stock_.open(skcisl::table, "KOD")), machines_(service_.open(szcisl::table, "VCISLO")),
      recipes_(stock_.open(skvkus::table, "KOD")) {
    // The list is read into the map once, keyed by the padded code, which is the form
    // commodityCode returns. If a code occurs twice, emplace keeps the first row.
    for (const Record& row : stock_.open(skkomo::table, "KOMODITA").all()) {
        const QString code = row.padded(skkomo::komodita);
        commodities_.emplace(code, Commodity{.code = code,
                                             .group = QString(row[skkomo::skupina]).trimmed(),
                                             .reference = row[skkomo::refmn]});
    }
}

// Takes the rows whose key starts with the padded document number and leaves out cancelled ones
// and types other than "SK". The sign of quantity comes from skstr: a stored 5 becomes -5 when it
// is set, while stored stays 5.
std::vector<RouteItem> RouteTables::itemsOf(const RouteStatement& statement) {
    std::vector<RouteItem> items;
    const DocumentNumber number = statement.header[sypohb::doklad];
    for (const Record& row : items_.startingWith(Prefix{number.padded()})) {
        if (row[skuchb::zruseno] || row[skuchb::typ] != u"SK")
            continue;
        const Decimal stored = row[skuchb::mnoz];
        items.push_back({.code = row.padded(skuchb::kod),
                         .stored = stored,
                         .quantity = row[skuchb::skstr] ? -stored : stored,
                         .left = row[skuchb::distmnoz],
                         .location = row[skuchb::lokace]});
    }
    return items;
}

std::optional<Record> RouteTables::machine(const QString& serial) {
    // The blank serial is turned away before the seek, so an empty key cannot land on some row of
    // the register.
    if (serial.trimmed().isEmpty() || !machines_.seek(serial))
        return std::nullopt;
    return machines_.record();
}

QString RouteTables::commodityCode(const QString& item) {
    if (!stockItems_.seek(item))
        return {};
    // The padding must stay, because commodityOf looks this text up in a map with padded keys.
    return stockItems_.record().padded(skcisl::komodita);
}

// Gives null for an unknown item, a blank commodity or one not in the list. The pointer leads into
// a map that is filled in the constructor, so it holds as long as this object does.
const Commodity* RouteTables::commodityOf(const QString& item) {
    const QString code = commodityCode(item);
    if (code.trimmed().isEmpty())
        return nullptr;
    const auto found = commodities_.find(code);
    return found == commodities_.end() ? nullptr : &found->second;
}

Decimal RouteTables::stockCost(const QString& item) {
    return URCISKLC(stock_, "01", item.trimmed());
}

std::vector<std::pair<Record, QString>> RouteTables::recipeOf(const QString& drink) {
    std::vector<std::pair<Record, QString>> rows;
    // The drink is padded to 15 characters so that the code "AB" does not also bring in the recipe
    // rows of "ABC".
    for (const Record& row : recipes_.startingWith(padded(drink, 15))) {
        // The seek does two jobs: it drops rows whose component is unknown, and it places
        // stockItems_ on the component whose commodity the next line reads.
        if (!row[skvkus::zruseno] && stockItems_.seek(row[skvkus::kompkod]))
            rows.emplace_back(row, QString(stockItems_[skcisl::komodita]).trimmed());
    }
    return rows;
}

// The prices

MachinePrices::MachinePrices() : newModel_(Ispris("NOVECENY", devicePlace())) {}

// The table is opened at the first call, but the rows are read anew each time, unlike the sheets.
// Their order is passed on unchanged, and validOn and average depend on it.
std::vector<Record> MachinePrices::components(const QString& machine, const QString& type) {
    if (!components_)
        components_ = openComponents(session().firm());
    std::vector<Record> rows;
    for (const Record& row : components_->startingWith(padded(machine, 32), type)) {
        if (!row[szkomp::zruseno])
            rows.push_back(row);
    }
    return rows;
}

// The rows are cached under the machine text exactly as given, also when there are none. A
// std::map does not move its entries on insertion, so the returned reference stays good while
// other machines are looked up.
const std::vector<Record>& MachinePrices::sheets(const QString& machine) {
    const auto known = sheetsOf_.find(machine);
    if (known != sheetsOf_.end())
        return known->second;
    if (!sheets_)
        sheets_ = openPriceLists(session().firm(), 20);
    std::vector<Record> rows;
    for (const Record& row : sheets_->startingWith(padded(machine, 32))) {
        if (!row.value("ZRUSENO").as<bool>())
            rows.push_back(row);
    }
    return sheetsOf_.emplace(machine, std::move(rows)).first->second;
}

namespace {

/// The first row of a group valid on the day; the rows are newest first.
std::optional<Decimal> validOn(const std::vector<Record>& rows, Date day,
                               const std::function<bool(const Record&)>& inGroup) {
    for (const Record& row : rows) {
        // With rows from 1 May at 14 and from 1 March at 12, 15 April passes over the first and
        // gives 12, while 1 February gives none. A valid row priced 0 still counts as found.
        if (inGroup(row) && Date(row[szkomp::platiod]) <= day)
            return Decimal(row[szkomp::cena]);
    }
    return std::nullopt;
}

/// The sheet valid on the day: the newest not after it, else the newest of all.
std::optional<std::size_t> sheetOn(const std::vector<Record>& sheets, Date day) {
    if (sheets.empty())
        return std::nullopt;
    for (std::size_t k = 0; k < sheets.size(); ++k) {
        if (sheets[k].value("DATUM").as<Date>() <= day)
            return k;
    }
    // With sheets of May and March, a day in February gets the May sheet. validOn has no such
    // fallback, so the two models differ for days before the first price.
    return 0;
}

// KOMP1 pairs with CENA1, KOMP2 with CENA2 and so on. The search ends at the first number without
// a field, not at a blank one, and the first matching column decides even if its price is 0.
std::optional<Decimal> columnPrice(const Record& sheet, const QString& commodity, const QString& code) {
    for (int k = 1; sheet.has(QString("KOMP%1").arg(k)); ++k) {
        if (columnMatches(sheet.value(QString("KOMP%1").arg(k)).text(), commodity, code))
            return sheet.value(QString("CENA%1").arg(k)).as<Decimal>();
    }
    return std::nullopt;
}

} // namespace

// Case is ignored: the column "Caf+Mlk" matches commodity "caf" through "CAF+", but not "mlk",
// which has no plus after it. Blank columns are turned away first, since a blank code would equal
// them, and a blank commodity is not searched, since "+" alone would match every column with a
// plus.
bool columnMatches(const QString& column, const QString& commodity, const QString& code) {
    const QString upperColumn = column.trimmed().toUpper();
    if (upperColumn.isEmpty())
        return false;
    const QString trimmedCommodity = commodity.trimmed().toUpper();
    return (!trimmedCommodity.isEmpty() && upperColumn.contains(trimmedCommodity + "+")) ||
           upperColumn == code.trimmed().toUpper();
}

// The token is the "ZET" component among the "AZ" rows, or the field CENAZET of the sheet valid on
// the day. Without a price the result is 0.
Decimal MachinePrices::token(const QString& machine, Date day) {
    if (newModel_) {
        const std::vector<Record> rows = components(machine, "AZ");
        return validOn(rows, day, [](const Record& row) { return row[szkomp::komp] == u"ZET"; })
            .value_or(Decimal());
    }
    const std::vector<Record>& all = sheets(machine);
    const std::optional<std::size_t> valid = sheetOn(all, day);
    return valid ? all[*valid].value("CENAZET").as<Decimal>() : Decimal();
}

Decimal MachinePrices::drink(const QString& commodity, const QString& code, const QString& machine,
                             Date day) {
    if (newModel_) {
        const std::vector<Record> rows = components(machine, "AB");
        const QString item = code.trimmed();
        // Once the item has rows of its own, they alone decide: if none is valid yet on the day,
        // the result is 0 and the commodity is not tried.
        const bool itemRows =
            std::ranges::any_of(rows, [&](const Record& row) { return row[szkomp::komp] == item; });
        if (itemRows)
            return validOn(rows, day, [&](const Record& row) { return row[szkomp::komp] == item; })
                .value_or(Decimal());
        const QString prefix = commodity.trimmed();
        // Every component starts with an empty text, so a blank commodity must stop here or it
        // would match any row.
        if (prefix.isEmpty())
            return {};
        return validOn(rows, day,
                       [&](const Record& row) { return QString(row[szkomp::komp]).startsWith(prefix); })
            .value_or(Decimal());
    }
    const std::vector<Record>& all = sheets(machine);
    const std::optional<std::size_t> valid = sheetOn(all, day);
    if (!valid)
        return {};
    // A sheet of the day that lacks the item gives way to an older one that has it.
    for (std::size_t k = *valid; k < all.size(); ++k) {
        // With three sheets and the second one valid, the second and then the third are searched,
        // not the newer first. A matching column priced 0 also ends the search.
        if (const std::optional<Decimal> price = columnPrice(all[k], commodity, code))
            return *price;
    }
    return {};
}

// Under the component rows the commodity is ignored and the code must equal the component.
// DOLVINACENA uses this to look up a commodity by passing it as the code.
Decimal MachinePrices::sheetOrItemPrice(const QString& commodity, const QString& code, const QString& machine,
                                        Date day) {
    if (newModel_) {
        const QString item = code.trimmed();
        return validOn(components(machine, "AB"), day,
                       [&](const Record& row) { return row[szkomp::komp] == item; })
            .value_or(Decimal());
    }
    const std::vector<Record>& all = sheets(machine);
    const std::optional<std::size_t> valid = sheetOn(all, day);
    return valid ? columnPrice(all[*valid], commodity, code).value_or(Decimal()) : Decimal();
}

// The reverse preference of drink: a commodity that is not blank decides alone, and the item is
// not tried when the commodity has no price.
Decimal MachinePrices::drinkOfCommodity(const QString& commodity, const QString& code, const QString& machine,
                                        Date day) {
    const QString prefix = commodity.trimmed(), item = code.trimmed();
    if (newModel_) {
        const std::vector<Record> rows = components(machine, "AB");
        if (!prefix.isEmpty())
            return validOn(rows, day,
                           [&](const Record& row) { return QString(row[szkomp::komp]).startsWith(prefix); })
                .value_or(Decimal());
        return validOn(rows, day, [&](const Record& row) { return row[szkomp::komp] == item; })
            .value_or(Decimal());
    }
    Cursor* prices = datedPrices();
    if (!prices)
        return {};
    for (const Record& row :
         prices->startingWith(padded(machine, 32), padded(prefix.isEmpty() ? item : prefix, 15))) {
        // datedPrices opens the table in descending order, so the first live row not later than
        // the day is taken as the newest.
        if (!row[szcen2::zruseno] && Date(row[szcen2::datum]) <= day)
            return row[szcen2::cena];
    }
    return {};
}

// The dated table decides even under the component rows, though its prices are not read there. It
// then settles whether the commodity or the item is looked up first.
Decimal MachinePrices::ingredient(const QString& commodity, const QString& code, const QString& machine,
                                  Date day) {
    return datedPrices() ? drinkOfCommodity(commodity, code, machine, day)
                         : drink(commodity, code, machine, day);
}

Cursor* MachinePrices::datedPrices() {
    // This asks whether the answer is known yet, not whether it is yes. A table found missing is
    // thus remembered too, and the firm is asked once for each MachinePrices.
    if (!keepsDatedPrices_) {
        const QString table = szcen2::table.inSet(devicePlace().unit.value_or("01"));
        keepsDatedPrices_ = session().firm().has(table);
        if (*keepsDatedPrices_)
            datedPrices_ = session().firm().open(table, "vcislo", Direction::Descending);
    }
    return datedPrices_ ? &*datedPrices_ : nullptr;
}

QStringList MachinePrices::drinksSold(const Record& machine) {
    if (!newModel_)
        return drinksOf(machine);
    QStringList drinks;
    // A drink has a row for each validity, hence the test for repeats. The day plays no part, so a
    // drink whose price starts later is listed as well. In the other model a drink in two columns
    // of the register row appears twice.
    for (const Record& row : components(QString(machine[szcisl::vcislo]).trimmed(), "AZ")) {
        const QString drink = QString(row[szkomp::komp]).trimmed();
        if (drink != u"ZET" && !drinks.contains(drink))
            drinks << drink;
    }
    return drinks;
}

bool MachinePrices::hasPrices(const QString& machine) {
    return newModel_ || !sheets(machine).empty();
}

Decimal MachinePrices::average(const QString& machine, Date day) {
    Decimal sum;
    int count = 0;
    if (newModel_) {
        QString last;
        for (const Record& row : components(machine, "AB")) {
            const QString component = row[szkomp::komp];
            // Relies on rows grouped by component, newest first. For 15 April, with A from May at
            // 14, A from March at 12 and B from March at 10, the May row is passed over without
            // being noted in last, A counts as 12, and the mean is 11.
            if (component == last || Date(row[szkomp::platiod]) > day)
                continue;
            // Noted before the price is tested, so a component whose valid price is 0 is left out
            // and not replaced by its older price.
            last = component;
            if (!row[szkomp::cena].isZero()) {
                sum += row[szkomp::cena];
                ++count;
            }
        }
    } else {
        const std::vector<Record>& all = sheets(machine);
        const std::optional<std::size_t> valid = sheetOn(all, day);
        if (!valid)
            return {};
        for (int k = 1; all[*valid].has(QString("CENA%1").arg(k)); ++k) {
            const Decimal price = all[*valid].value(QString("CENA%1").arg(k)).as<Decimal>();
            // Prices of 0 stay out of the count: 12, 0 and 14 give a mean of 13.
            if (!price.isZero()) {
                sum += price;
                ++count;
            }
        }
    }
    return count ? sum / Decimal(count) : Decimal();
}

// The look-ups

namespace {

/// The row that the table under a caller's alias stands on; none at its end or without the table.
std::optional<Record> currentRowOf(const QString& alias) {
    Cursor* table = alias.trimmed().isEmpty() ? nullptr : workAreas::find(alias.trimmed());
    if (!table || table->atEnd())
        return std::nullopt;
    return table->record();
}

} // namespace

// Items without a listed commodity or without a group are passed over. Quantities are signed, so
// goods taken back lower the totals. Cups add to the cups alone, ingredients to drinks and value,
// other goods to the value; outside the cups, a commodity with a zero reference adds nothing.
DrinksPut DrinkCount::of(const RouteStatement& statement) {
    DrinksPut put;
    for (const RouteItem& item : tables_.itemsOf(statement)) {
        const Commodity* commodity = tables_.commodityOf(item.code);
        if (!commodity || commodity->group.isEmpty())
            continue;
        const Decimal q = item.quantity;
        if (commodity->cups()) {
            put.cups += q;
        } else if (commodity->ingredient() && !commodity->reference.isZero()) {
            const Decimal u = perDrink(statement.machine, commodity->code);
            if (u > 0) {
                // The recipe quantity is counted in thousandths of the unit of q: q = 2 and u = 8
                // make 2 * 1000 / 8 = 250 drinks, worth 3750 at a price of 15.
                put.drinks += q * 1000 / u;
                put.value +=
                    q *
                    commodityDrinkPrice(tables_, prices_, statement.machine, commodity->code, statement.day) *
                    1000 / u;
            } else {
                // No recipe of the machine gives a quantity, so the commodity's reference is used.
                // It is in the unit of q and needs no factor: 2 / 0.008 is again 250 drinks.
                const Decimal price =
                    prices_.ingredient(commodity->code, item.code, statement.machine, statement.day);
                put.drinks += q / commodity->reference;
                put.value += q * price / commodity->reference;
            }
        } else if (!commodity->ingredient() && !commodity->reference.isZero()) {
            put.value += q * tables_.stockCost(item.code);
        }
    }
    return put;
}

// VRATKAVAKOMOMN opens three tables per call, so its answer is kept by machine and commodity, a 0
// included.
Decimal DrinkCount::perDrink(const QString& machine, const QString& commodity) {
    const auto key = std::pair(machine, commodity);
    if (const auto known = perDrink_.find(key); known != perDrink_.end())
        return known->second;
    return perDrink_.emplace(key, VRATKAVAKOMOMN(machine, commodity)).first->second;
}

// The day 31 December 9999 stands for no day: every row passes the test against it, so the first
// one, the newest, is taken.
Decimal DOLVINACENA1(const QString& commodity, const QString& code, const QString& machine, Date day) {
    return MachinePrices().drinkOfCommodity(commodity, code, machine,
                                            day.isEmpty() ? Date(9999, 12, 31) : day);
}

Decimal DOLVINACENA(const QString& commodity, const QString& code, const QString& alias,
                    const QString& machine, Date day) {
    MachinePrices prices;
    if (!day.isEmpty())
        return prices.drink(commodity, code, machine, day);
    if (prices.newModel()) {
        // The latest row of the item, else that of the commodity in its full width.
        const Date latest(9999, 12, 31);
        // A price of 0 counts as missing here and leads on to the commodity, which must then equal
        // the component. With a day given, drink takes a component that merely starts with it.
        const Decimal ofItem = prices.sheetOrItemPrice({}, code, machine, latest);
        return ofItem.isZero() ? prices.sheetOrItemPrice({}, commodity, machine, latest) : ofItem;
    }
    // Here the machine is not consulted: the caller must have placed the table under the alias on
    // the right sheet.
    const std::optional<Record> sheet = currentRowOf(alias);
    return sheet ? columnPrice(*sheet, commodity, code).value_or(Decimal()) : Decimal();
}

// The model decides which arguments count: the component rows use machine and day, the sheets just
// the row on which the alias stands. Without such a row, or with all its prices 0, the result is
// 0.
Decimal averagePriceFor(const QString& alias, const QString& machine, Date day) {
    MachinePrices prices;
    if (prices.newModel())
        return prices.average(machine, day);
    const std::optional<Record> sheet = currentRowOf(alias);
    if (!sheet)
        return {};
    Decimal sum;
    int count = 0;
    for (int k = 1; sheet->has(QString("CENA%1").arg(k)); ++k) {
        const Decimal price = sheet->value(QString("CENA%1").arg(k)).as<Decimal>();
        if (!price.isZero()) {
            sum += price;
            ++count;
        }
    }
    return count ? sum / Decimal(count) : Decimal();
}

// The first day itself is not counted: Monday to Friday of one week gives 4, Friday to the next
// Monday gives 1. Public holidays on weekdays count as working days. Empty, equal or reversed
// dates give 0.
int VRATPRACDNY(Date first, Date last) {
    if (first.isEmpty() || last.isEmpty() || !(first < last))
        return 0;
    int days = 0;
    for (Date day = first + 1; day <= last; day = day + 1) {
        if (day.dayOfWeek() <= 5)
            ++days;
    }
    return days;
}

Decimal VRATCKAT(const QString& category, Decimal quantity) {
    std::optional<Record> largest, atOrBelow;
    const QString wanted = category.trimmed();
    if (wanted.isEmpty())
        return {};
    // Ascending by tier: the last tier not above the quantity is the one, the last of all the largest.
    for (const Record& row :
         Unit::current().open(skctab::table, "KATEGORIE").startingWith(padded(wanted, 10))) {
        // The loop runs to the end because the last tier may be needed. With tiers 10, 50 and 100,
        // a quantity of 60 takes the price of 50, while 5 lies below them all and takes that of
        // 100.
        largest = row;
        if (row[skctab::mnoz] <= quantity)
            atOrBelow = row;
    }
    if (atOrBelow)
        return (*atOrBelow)[skctab::prircena];
    return largest ? Decimal((*largest)[skctab::prircena]) : Decimal();
}

// The drinks come from the register row under either price model, unlike in commodityDrinkPrice.
// The mean is taken over the recipe rows that hold the commodity: 8 and 10 in two drinks and none
// in a third give 9.
Decimal VRATKAVAKOMOMN(const QString& machine, const QString& commodity) {
    Cursor machines = serviceUnit().open(szcisl::table, "VCISLO");
    if (machine.trimmed().isEmpty() || !machines.seek(machine))
        return {};
    const Unit stock = Unit::current();
    Cursor recipes = stock.open(skvkus::table, "KOD");
    Cursor items = stock.open(skcisl::table, "KOD");
    const QString wanted = commodity.trimmed();
    Decimal sum;
    int count = 0;
    for (const QString& drink : drinksOf(machines.record())) {
        for (const Record& row : recipes.startingWith(padded(drink, 15))) {
            if (row[skvkus::zruseno] || !items.seek(row[skvkus::kompkod]))
                continue;
            if (QString(items[skcisl::komodita]).trimmed() == wanted) {
                sum += row[skvkus::mnoz];
                ++count;
            }
        }
    }
    return count ? sum / Decimal(count) : Decimal();
}

// Opens the tables and prices for this one call; DrinkCount calls commodityDrinkPrice directly and
// so reuses its own.
Decimal VRATKAVAKOMOCN(const QString& machine, const QString& commodity, Date day) {
    RouteTables tables;
    MachinePrices prices;
    return commodityDrinkPrice(tables, prices, machine, commodity, day);
}

Decimal commodityDrinkPrice(RouteTables& tables, MachinePrices& prices, const QString& machine,
                            const QString& commodity, Date day) {
    const std::optional<Record> device = tables.machine(machine);
    if (!device)
        return {};
    const QString wanted = commodity.trimmed();
    Decimal sum;
    int count = 0;
    for (const QString& drink : prices.drinksSold(*device)) {
        for (const auto& [row, ofCommodity] : tables.recipeOf(drink)) {
            if (ofCommodity == wanted) {
                // The commodity goes along with the drink's code, so drink can fall back on it.
                // Each matching recipe row counts, even at a price of 0: drinks at 12 and 16 give
                // 14, at 12 and 0 they give 6.
                sum += prices.drink(wanted, row[skvkus::kod], machine, day);
                ++count;
            }
        }
    }
    return count ? sum / Decimal(count) : Decimal();
}

// The description is put in capitals first, so the word is found in any case and at any place.
bool sellsPackagedGoods(const Record& machine) {
    return QString(machine[szcisl::popis]).toUpper().contains("VENDO");
}

} // namespace tavelorn
