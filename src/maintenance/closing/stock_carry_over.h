#pragma once

#include "maintenance/closing/carry_over.h"

#include <functional>

namespace tavelorn {

/// What the closing window hands the stock carry-over.
struct StockClosing {
    QString accountingUnit; ///< the accounting unit closed; its stock units are carried
    QString kodp;           ///< the accounting group of the opening stock documents
    QString closingAccount; ///< the account that takes their counter entry
    /// Whether the row of the closing checklist with this key is marked to carry ("SKL" + unit + location).
    std::function<bool(const QString& key)> carries;
    /// How many layers' lines of the opening stock are saved together, new ones and those that an earlier run
    /// stored alike. The layers of a large stock are carried a part at a time, each saved and let go as the
    /// walk goes on, rather than held in memory until the end of the unit.
    int linesPerPart = 1000;
};

/// Carries the open FIFO layers of the chosen locations of each stock unit of the accounting unit into the
/// next firm, as the lines of one opening stock document per unit ("ID" + unit + "00000000"), which receive
/// them into stock there, layer by layer, with their values, dates, partners and serial numbers. It carries
/// the stock limits too, and closes the carried locations in the open firm with "U".
///
/// A second run brings the document in line with the layers as they are then: a line is known by the
/// layer that it carries (its `skp`), and is changed, added or cancelled. Rows that the save refuses are
/// counted and told at the end.
void PRENESSKLAD(const CarryOver& frame, const StockClosing& closing);

/// Sums what each ticked location ("SKH" + unit + location) of the stock unit issued in each calendar month
/// of the closed year into the next firm's issue history, by which its requirement report forecasts: issues
/// into a simple assembly apart from the others. A month that the closed year has no issue in keeps its row.
void carryIssueHistory(const CarryOver& frame, const StockClosing& closing, const QString& stockUnit);

/// Carries into the next firm each order and service document of the accounting unit's ticked units ("OBJ" +
/// accounting unit + module + unit) that still has an open line: with only those lines, each with what is
/// still open of it on its levels (reserved, ordered, blocked, permitted), at the old line's prices for that
/// quantity, and with the document's texts and state history. The documents keep their numbers and their
/// lines their keys. A second run raises what it carried to what is open then, and lowers nothing.
void PRENESOBJ(const CarryOver& frame, const QString& accountingUnit,
               const std::function<bool(const QString& key)>& carries);

/// The closing checklist of a firm, which the closing window keeps.
inline const QString checklistTable = "SYUZAV00";
/// Whether the firm's closing checklist marks the row with that key to carry ("ANO").
bool checklistCarries(Database& firm, const QString& key);
/// The same for many keys, from the checklist as it stands now, read once: a step asks it of each unit,
/// location and account, which on a database server would each be a round trip or two.
std::function<bool(const QString& key)> checklistCarriesOf(Database& firm);

/// The item filter of the program's folder, SKLFILTR.TXT: the beginnings of the codes carried. Empty when
/// there is no such file, and every item passes.
QStringList stockFilter();
bool passesFilter(const QStringList& filter, const QString& kod);

} // namespace tavelorn
