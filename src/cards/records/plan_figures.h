#pragma once

#include "platform/values/decimal.h"

#include <QString>

namespace tavelorn {

// The figures that a row of an order's material plan (VYSPEC) keeps in its OPRAVIL, packed into fields of a
// fixed width: each number taken to the nearest whole number and right-aligned, blanks reading back as 0. A
// number too large for its field is stored as the largest the field holds (a negative one as the smallest),
// so that it can never push the next field out of its place.

/// A plastic or paper sheet: "3    40   10 18" is workplace 3, 40 minimum sheets, 10 allowance, 18 a sheet.
struct SheetFigures {
    int workplace = 0;   ///< character 1: the workplace choice that draws the sheets
    Decimal minimum;     ///< 2-7
    Decimal allowance;   ///< 8-12
    Decimal coefficient; ///< 13-15: cards per sheet of a plastic, the division count of a paper

    bool operator==(const SheetFigures&) const = default;
};

/// Chips, foils and holograms: the minimum count in characters 1-7 and the allowance in 8-12.
struct CountedFigures {
    Decimal count;
    Decimal allowance;

    bool operator==(const CountedFigures&) const = default;
};

/// How many characters of OPRAVIL each layout fills.
inline constexpr int sheetFiguresWidth = 15;
inline constexpr int countedFiguresWidth = 12;
inline constexpr int quantityFiguresWidth = 7;

QString packed(const SheetFigures& figures);
QString packed(const CountedFigures& figures);
/// Packaging: the quantity in characters 1-7.
QString packedQuantity(const Decimal& quantity);

SheetFigures sheetFiguresOf(const QString& opravil);
CountedFigures countedFiguresOf(const QString& opravil);
Decimal quantityOf(const QString& opravil);

/// The cards on one plastic sheet: the coefficient, or 18 where none was planned.
int cardsPerSheet(const SheetFigures& figures);

/// The figure of `width` characters from `from` (counted from 0), as a number; blanks and text read as 0.
Decimal packedField(const QString& opravil, int from, int width);

} // namespace tavelorn
