#pragma once

#include "core/context/unit.h"

#include <functional>
#include <vector>

namespace tavelorn {

/// What the overhead spreading counts and writes: the lists of accounts and centres (see AccountPattern) and the
/// work items of its four kinds of overhead line, each taken as the beginning of a work item's code.
struct OverheadSettings {
    QString costAccounts = "5";                 ///< `nakl`, VNU:
    QString excludedAccounts = "5011,5181";     ///< `mimonakl`, VMU:
    QString productionCentres = "02,03,04";     ///< `vyroba`, VVS:
    QString salesCentres = "10,11";             ///< `obchod`, VOS:
    QString administrationCentres = "01,21";    ///< `sprava`, VSS:
    QString wageCentres = "01,10,11";           ///< `mzstr`, MZS:
    QString wageAccounts = "01,10,11";          ///< `mzuc`, MZU:
    QString productionWork = "3-02 ";           ///< `kodvr`, VVR:
    QString salesWork = "3-03";                 ///< `kodor`, VOR:
    QString administrationWork = "3-04";        ///< `kodsr`, VSR:
    QString wageWork;                           ///< `kodmz`, VMZ:
};

/// The settings of the lines of VYREZIE.TXT applied in their order: a line that begins with a field's tag
/// sets it to what follows the tag, blanks included; a tag with nothing behind it, and a line of no tag,
/// change nothing.
void applySettingsText(OverheadSettings& settings, const QString& text);
/// The defaults with VYREZIE.TXT of the start folder applied, where there is one.
OverheadSettings installedSettings();

/// A production centre's costs of the period and the weighted cards it carries.
struct CentreCosts {
    QString centre; ///< as the ledger stores it, padded
    Decimal cost;
    Decimal weighted;
};

/// The period's costs of the ledger in their four pools.
struct CostPools {
    std::vector<CentreCosts> centres; ///< in the order of their codes
    Decimal production;               ///< VR, the sum of the centres' costs
    Decimal sales;                    ///< OBCH
    Decimal administration;           ///< SPR
    Decimal wages;                    ///< MZDY
};

/// The live cost postings from `from` to `to` (UCKOHB), debits counted in and credits out, each centre's in
/// the pool of its kind: administrative before sales before production, its wages in the wage pool where the
/// centre is one of the wage centres, else in its own. One pass over the ledger lines of the period.
CostPools costPools(const Unit& unit, const OverheadSettings& settings, Date from, Date to);

/// The weight in overhead units of so many cards made in a unit ("VY04"), as the installation decides it.
using CardWeight = std::function<Decimal(const Decimal& cards, const QString& unitPrefix)>;

/// The cards that one production order made on one day.
struct OrderDay {
    DocumentNumber order;
    Date day;
    /// The moment of the first item of a day read from the items themselves, where they keep one.
    QString stamp;
    Decimal weighted;
    QString centre;
    /// The position (from 1) of the centre entry that carries the order's costs.
    int carrier = 0;
    Decimal cards;
};

/// The cards made in the period by the production orders that are not made outside (their centre does not
/// begin with "KOOP"), per order and day in the order first met, each weighted and added to the centre that
/// carries it: that of the order's centre, else "02", else the first. Before 2011 the receipts of the orders'
/// product items; since, the receipts of products of the orders other than VY01, then the first-quality
/// cards that VY01's output checks recorded. Orders of another unit than VY04 count only where they issued
/// something other than NADP and PP items.
std::vector<OrderDay> producedCards(const Unit& stock, CostPools& pools, Date from, Date to,
                                    const CardWeight& weight);

/// The costs of production centres that made nothing moved onto those that did, in proportion to their
/// weighted cards; the production pool stays what it was.
void moveIdleCosts(CostPools& pools);

/// One overhead spreading over a period, the spreading's own lines kept to the work items of `settings`.
struct OverheadRun {
    Date from;
    Date to;
    QString location = "01";
    OverheadSettings settings;
};

/// How a spreading ended.
enum class SpreadOutcome {
    Spread,      ///< lines written onto every order that made cards
    NothingMade, ///< no order made cards in the period: only the report was written
    NoCosts,     ///< cards were made but no production centre has costs: nothing was written
};

/// The spreading of a period, booked on the working date: the report KORVAREZIE.TXT in the start folder,
/// and onto each order's day the overhead lines of each kind, its share of the pool per weighted card. A
/// line of the same order, work item and day from an earlier run takes the new figures, so that a second
/// run over the same data leaves the same rows. Every divisor is checked before anything is written;
/// `beforeWriting` runs once they are, before the first write.
SpreadOutcome spreadOverheads(const Unit& stock, const OverheadRun& run, const CardWeight& weight,
                              const std::function<void()>& beforeWriting = {});

/// The report's path.
QString overheadReportFile();

} // namespace tavelorn
