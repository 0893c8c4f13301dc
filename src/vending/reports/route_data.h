#pragma once

#include "core/context/unit.h"
#include "platform/tables/cursor.h"

#include <map>
#include <optional>
#include <span>

namespace tavelorn {

// What the route reports share: the statements as they read them, the machines, commodities and recipes, the
// machines' prices by either price model, and the period that the report's filter names.

/// An item of a statement that the reports count: a stock item of the internal issue.
struct RouteItem {
    QString code;
    Decimal stored;   ///< MNOZ, never negative
    Decimal quantity; ///< signed: negative when the statement took the goods back
    Decimal left;     ///< DISTMNOZ, the goods left in a VENDO machine
    QString location;
};

/// A route statement: a machine's internal issue of ID02 with its items.
struct RouteStatement {
    Record header;
    QString machine; ///< trimmed
    QString partner; ///< trimmed
    Date day;
    Decimal counter, tests, tokens, takings;
    /// The statement's refill mark: its figures are not summed, though its counter is the next one's
    /// previous.
    bool refill = false;
};
/// Whether a statement's header carries the refill mark: its UKONCENO, or PLNENI, where statements saved by
/// earlier versions kept the mark alone.
bool isRefill(const Record& header);
RouteStatement routeStatement(const Record& header);

/// The days of the report's date clause on PHDAT; a side without a bound is open.
struct DayBounds {
    std::optional<Date> lower, upper;
    bool holds(Date day) const { return (!lower || day >= *lower) && (!upper || day <= *upper); }
};

/// The report's source with its filter split: the source keeps the other clauses, which stay its filter after
/// the report, and the date clause is told per statement, so that statements before the period still give
/// their readings. The statements come machine by machine, each machine's by date.
struct SplitSource {
    DayBounds period;
    /// Whether there was a clause on PHDAT at all.
    bool dated = false;
    std::vector<RouteStatement> statements;
};
SplitSource splitSource(Cursor& source);
/// The bounds that a date clause names: BETWEEN both, ">" and ">=" the lower one, "<" and "<=" the upper.
DayBounds boundsOf(const QString& dateClause);
/// The n-th date in braces of a clause, from 1.
std::optional<Date> dateIn(const QString& clause, int which);
/// The statements of the source as its filter leaves them, machine by machine and by date.
std::vector<RouteStatement> statementsOf(const Cursor& source);

/// Runs `work` on the statements of one machine at a time, as they come machine by machine.
template <class Work>
void forEachMachine(const std::vector<RouteStatement>& statements, Work work) {
    for (std::size_t from = 0; from < statements.size();) {
        std::size_t to = from + 1;
        while (to < statements.size() && statements[to].machine == statements[from].machine)
            ++to;
        work(std::span<const RouteStatement>(statements.data() + from, to - from));
        from = to;
    }
}

/// A commodity that the reports count: cups, drink ingredients or other goods.
struct Commodity {
    QString code; ///< padded, as items name it
    QString group;
    Decimal reference; ///< REFMN, the quantity of it in one drink
    bool cups() const { return group.startsWith(u'K'); }
    bool ingredient() const { return group.startsWith(u'Z'); }
};

/// The tables of the stock and service sets that a report run reads, opened once.
class RouteTables {
public:
    RouteTables();

    /// The statement's items of type "SK".
    std::vector<RouteItem> itemsOf(const RouteStatement& statement);
    /// The machine in the service unit's register.
    std::optional<Record> machine(const QString& serial);
    /// The commodity of a stock item, when the item is known and its commodity is in the list.
    const Commodity* commodityOf(const QString& item);
    /// Every commodity of the list, in code order.
    const std::map<QString, Commodity>& commodities() const { return commodities_; }
    /// The commodity code of an item, empty for an unknown item or one without a commodity.
    QString commodityCode(const QString& item);
    /// The item's stock cost at the location "01".
    Decimal stockCost(const QString& item);
    /// The live recipe rows of a drink whose component is a known item, each with the item's commodity.
    std::vector<std::pair<Record, QString>> recipeOf(const QString& drink);

    const Unit& stock() const { return stock_; }

private:
    Unit stock_;
    Unit service_;
    Cursor items_, stockItems_, machines_, recipes_;
    std::map<QString, Commodity> commodities_;
};

/// The prices of the machines by the model that NOVECENY chooses: component price rows, or dated price
/// sheets.
class MachinePrices {
public:
    MachinePrices();

    bool newModel() const { return newModel_; }
    /// The price of one token on the day.
    Decimal token(const QString& machine, Date day);
    /// `DOLVINACENA` with a date: the price of one drink of the item or its commodity.
    Decimal drink(const QString& commodity, const QString& code, const QString& machine, Date day);
    /// The price of the item's own "AB" row, or of the first matching column of the sheet valid on the day
    /// (older sheets not searched): what the consumption overview takes.
    Decimal sheetOrItemPrice(const QString& commodity, const QString& code, const QString& machine, Date day);
    /// `DOLVINACENA1` with a date: the price of one drink of the commodity first, of the item when the
    /// commodity is empty; without NOVECENY by the dated drink prices `SZCEN201`. 0 when none.
    Decimal drinkOfCommodity(const QString& commodity, const QString& code, const QString& machine, Date day);
    /// The price of an ingredient that no recipe covers, for the daily averages and the consumption check:
    /// `DOLVINACENA1` where the firm keeps the dated drink prices `SZCEN201`, else `DOLVINACENA`.
    Decimal ingredient(const QString& commodity, const QString& code, const QString& machine, Date day);
    /// Whether the machine has a price sheet (under the component rows: always).
    bool hasPrices(const QString& machine);
    /// The drinks that the machine sells: its live "AZ" component rows but the token under NOVECENY, else the
    /// drinks of its register row.
    QStringList drinksSold(const Record& machine);
    /// `VRATPRUMCENU`: the mean price of a drink of the machine on the day.
    Decimal average(const QString& machine, Date day);

private:
    /// The machine's live sheets, newest first.
    const std::vector<Record>& sheets(const QString& machine);
    /// The machine's live component rows of a type, newest validity first within a component.
    std::vector<Record> components(const QString& machine, const QString& type);

    /// The dated drink prices of the service unit, when the firm keeps them.
    Cursor* datedPrices();

    bool newModel_;
    std::optional<bool> keepsDatedPrices_;
    std::optional<Cursor> datedPrices_;
    std::optional<Cursor> components_;
    std::optional<Cursor> sheets_;
    std::map<QString, std::vector<Record>> sheetsOf_;
};

/// What a statement's goods put into a drinks machine, counted alike by the daily averages and the
/// consumption check: the cups, the drinks that the ingredients make, by the recipes of the machine's drinks
/// or else by the commodity's quantity in one drink, and their worth at the drinks' prices; other goods at
/// their stock cost.
struct DrinksPut {
    Decimal cups, drinks, value;
};

class DrinkCount {
public:
    DrinkCount(RouteTables& tables, MachinePrices& prices) : tables_(tables), prices_(prices) {}

    DrinksPut of(const RouteStatement& statement);

private:
    /// The mean quantity of a commodity in one of the machine's drinks, asked once a run.
    Decimal perDrink(const QString& machine, const QString& commodity);

    RouteTables& tables_;
    MachinePrices& prices_;
    std::map<std::pair<QString, QString>, Decimal> perDrink_;
};

/// `DOLVINACENA`(commodity, code, price table, machine, day), as layouts call it: the price of one drink of
/// the item or its commodity on the day. Without a day, of the latest component row, or of the price sheet
/// that the table under the alias stands on.
Decimal DOLVINACENA(const QString& commodity, const QString& code, const QString& alias,
                    const QString& machine, Date day);
/// `DOLVINACENA1`(commodity, code, price table, machine, day), as layouts call it: the price of one drink of
/// the commodity first, of the item when the commodity is empty. Without a day, of the latest price.
Decimal DOLVINACENA1(const QString& commodity, const QString& code, const QString& machine, Date day);
/// `VRATPRUMCENU`(price table, machine, day), as layouts call it: the mean price of the machine's drinks on
/// the day, of its component rows, or of the price sheet that the table under the alias stands on.
Decimal averagePriceFor(const QString& alias, const QString& machine, Date day);

/// Whether a price sheet's column holds the commodity (followed by "+") or is the item itself.
bool columnMatches(const QString& column, const QString& commodity, const QString& code);

/// `VRATPRACDNY`: the days after `first` up to `last` that fall on Monday to Friday.
int VRATPRACDNY(Date first, Date last);
/// `VRATCKAT`: the tier price of a category for a quantity: the tier of that quantity, else the largest below
/// it, else the largest of all; 0 for a category without tiers.
Decimal VRATCKAT(const QString& category, Decimal quantity);
/// `VRATKAVAKOMOMN`: the mean quantity of the commodity in one drink of the machine, by the recipes of its
/// drinks.
Decimal VRATKAVAKOMOMN(const QString& machine, const QString& commodity);
/// `VRATKAVAKOMOCN`: the mean price of the machine's drinks on the day that hold the commodity.
Decimal VRATKAVAKOMOCN(const QString& machine, const QString& commodity, Date day);
/// The same within a report's run, on the tables and prices that it has open.
Decimal commodityDrinkPrice(RouteTables& tables, MachinePrices& prices, const QString& machine,
                            const QString& commodity, Date day);

/// Whether a machine sells packaged goods: "VENDO" in its description.
bool sellsPackagedGoods(const Record& machine);

} // namespace tavelorn
