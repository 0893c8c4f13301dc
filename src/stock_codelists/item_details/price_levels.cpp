/*
 * Names the price and discount columns by level and tells which levels a row can show.
 */
#include "stock_codelists/item_details/price_levels.h"

#include <algorithm>

namespace tavelorn {
namespace {

constexpr QStringView allLevels = u"123456789ABCDEFGHIJK";
constexpr int levelsOfEveryTable = 8;

} // namespace

QString fieldOfLevel(const QString& stem, QChar level) {
    return stem + level;
}

QStringView levelsOf(const Record& row, const QString& stem) {
    // The search starts at level 9; finding just CENA9 already yields all twenty levels, including
    // those without a column.
    const bool hasMore = std::ranges::any_of(allLevels.mid(levelsOfEveryTable),
                                             [&](QChar level) { return row.has(fieldOfLevel(stem, level)); });
    return hasMore ? allLevels : allLevels.left(levelsOfEveryTable);
}

} // namespace tavelorn
