#pragma once

#include "platform/values/date.h"
#include "platform/values/decimal.h"
#include "platform/values/document_number.h"
#include "platform/values/record.h"

#include <QString>

#include <optional>
#include <vector>

namespace tavelorn {

class Unit;

/// The firm's accounting period, `startdat`..`enddat`. It counts as set only when both dates are filled.
struct AccountingYear {
    Date start;
    Date end;

    bool isSet() const { return !start.isEmpty() && !end.isEmpty(); }
    bool holds(Date date) const { return isSet() && start <= date && date <= end; }
    /// The period itself when set, else the calendar year of `date`: the year that the depreciation works in.
    AccountingYear around(Date date) const;
};

/// One band of a monthly depreciation plan: months counted from 0 for the month of putting into use.
struct PlanBand {
    int firstMonth = 0;
    int lastMonth = 0;
    Decimal percent;
};

/// All that the depreciation of one card reads besides the card itself.
struct AssetBooks {
    AccountingYear period;
    /// The card's tax history rows (UCMDHI), by year.
    std::vector<Record> history;
    /// The card's tax group row of UCMKON, if there is one.
    std::optional<Record> constants;
    /// The bands of the card's plan group, in their order; empty when the firm keeps no plan for it.
    std::vector<PlanBand> plan;
};

/// How amounts are rounded: ZAOKR's places and mode. The default rounds up to whole crowns.
struct AmountRounding {
    int places = 0;
    QString mode = "N";
};

/// Number of periods of unit "D", "M" or "R" between two dates; mode "C" counts finished periods, any other
/// started ones. An unknown unit or an empty date counts none.
int POCETOBDOBI(Date from, Date to, const QString& unit, const QString& mode);

/// Whether two dates lie in one accounting period (operator empty or "="), or the first one is in it or
/// later (">=", ">"). Without a period set, calendar years are compared.
bool samePeriod(const AccountingYear& period, Date first, Date second, const QString& comparison = {});
/// The same in the current firm's period.
bool JESPOLOBD(Date first, Date second, const QString& comparison = {});

/// Whether the card was disposed of whole in the year of `date`: nothing is left of it, and its disposal
/// falls in that year.
bool disposedWhole(const Record& card, Date date, const AccountingYear& period);

/// The tax entry price and the tax residual value of a card.
struct TaxBase {
    Decimal entry;
    Decimal residual;
};
/// Those of the year of `date`: for a card disposed of whole in that year, those it had before the disposal.
TaxBase taxBase(const Record& card, Date date, const AccountingYear& period);

/// The tax depreciation of a card for the year of `date`.
Decimal taxDepreciation(const Record& card, Date date, const AssetBooks& books,
                        const AmountRounding& rounding = {});
/// The accounting depreciation of a card from its last depreciation up to `date`; `mode` "C" counts finished
/// periods, "Z" started ones.
Decimal accountingDepreciation(const Record& card, Date date, const QString& mode, const AssetBooks& books,
                               const AmountRounding& rounding = {});
/// The card's tax depreciation plan, a line per year of its history; empty for methods without a plan.
QString depreciationPlanText(const Record& card, const std::vector<Record>& history);

/// What the depreciation of `card` reads in the asset tables of `unit`'s accounting set.
AssetBooks readAssetBooks(const Unit& unit, const Record& card);
/// The card of that number in the unit's set, if there is one.
std::optional<Record> findAssetCard(const Unit& unit, const DocumentNumber& card);

/// VRATODPIS: the accounting depreciation of a card of the current accounting unit up to `date`.
Decimal VRATODPIS(const DocumentNumber& card, Date date, const QString& mode = "C", int places = 0,
                  const QString& rounding = "N");
/// VRATDANOVYODPIS: the tax depreciation of a card of the current accounting unit for the year of `date`.
Decimal VRATDANOVYODPIS(const DocumentNumber& card, Date date, int places = 0, const QString& rounding = "N");
/// GENTXTODPISPLAN: the tax depreciation plan of a card of the current accounting unit, for report layouts.
QString GENTXTODPISPLAN(const DocumentNumber& card);

} // namespace tavelorn
