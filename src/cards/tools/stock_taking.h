#pragma once

#include "core/context/unit.h"

#include <functional>
#include <vector>

namespace tavelorn {

/// An item of a stock-taking list: what the books hold of it at the location, what was counted, and the
/// cards it went into in the period.
struct CountedItem {
    QString code;
    QString description;
    Decimal book;    ///< "Stav"
    Decimal counted; ///< "Skutečnost"
    Decimal cards;

    Decimal shortage() const { return book - counted; }
};
using CountedList = std::vector<CountedItem>;

/// The days of a stock-taking and its location.
struct Period {
    Date from;
    Date to;
    QString location;

    bool holds(Date day) const { return !(day < from) && !(day > to); }
};

/// The items that the location holds now (SKSTLO), for a list whose state does not depend on the days.
CountedList presentStock(const Unit& stock, const QString& location);
/// The items held at the location at the end of `day` whose code `counts`, by their movements.
CountedList stockAtDay(const Unit& stock, const QString& location, Date day,
                       const std::function<bool(const QString& code)>& counts);

/// The glue dissolution of the chip line: each item's shortage is spread over the production orders whose
/// cards went through the chip line in the period, by the cards of each order and day, as issues dated by
/// that day. The shares of an item add up to its shortage.
void dissolveOverChipLine(const Unit& stock, const CountedList& list, const Period& period);

/// The screen-ink stock-taking: the shortage of the thinners (items not printed with) goes into the inks by
/// one assembly per ink, by their consumption per printed card, and each ink's shortage is then spread over
/// the print runs of the orders. False, after telling the user, when an assembly was refused: the run then
/// stops before anything is written off.
bool takeScreenInks(const Unit& stock, CountedList list, const Period& period);

/// The material stock-taking: each item's shortage raises the consumption of the order items that consumed
/// it in the period, in proportion to what each consumed.
void takeMaterial(const Unit& stock, const CountedList& list, const Period& period);

/// The glue stock-taking: thinners folded into the glues by assemblies by their consumption per glued card,
/// then each glue's consumption spread over the orders by the cards glued for each on each day. `glues` are
/// the prefixes of the glues' codes. False, after telling the user, when an assembly was refused.
bool takeGlues(const Unit& stock, CountedList list, const QStringList& glues, const Period& period);

/// The glue codes of the first line of CIPLEPIDLA.TXT in the start folder, split at commas; an empty piece
/// names no glue. Nothing when the file is missing.
std::optional<QStringList> readGlueCodes();
/// The first code of `codes` that `code` begins with; empty for none.
QString glueOf(const QString& code, const QStringList& codes);

/// The item codes that INVENTURY.TXT in the start folder lists for the location: the first line that begins
/// with it, its list after its first tab (`listedCodes`). Nothing when the file or such a line is missing,
/// or the location is empty: every item counts then.
std::optional<QStringList> materialCodes(const QString& location);

/// The code beginnings of a location's list in INVENTURY.TXT: the text trimmed as a whole, then split at
/// commas. Each entry stands as it is written, so that one with a blank in front begins with that blank and
/// no code begins with it; an empty entry names nothing.
QStringList listedCodes(const QString& list);

/// The cards that a print-counter row stands for: the fronts and backs printed, 18 to a sheet, or one each
/// when the run printed on single cards (its ZADAVAL begins with "3").
Decimal printedCards(const Record& printRun);

} // namespace tavelorn
