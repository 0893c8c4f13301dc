/*
 * Writes plan figures into fixed-width character fields and reads them back by position. Nothing
 * in the text marks where a field begins, so the widths in each `packed` and the offsets in its
 * reading counterpart must change together.
 */
#include "cards/records/plan_figures.h"

#include <algorithm>

namespace tavelorn {
namespace {

/// The whole number right-aligned in `width` characters, held within what they can show.
QString field(const Decimal& number, int width) {
    std::int64_t largest = 1;
    for (int digit = 0; digit < width; ++digit)
        largest *= 10;
    --largest;
    const std::int64_t whole = number.rounded().toInt64();
    // The minus sign takes one character, so the lower bound has one digit fewer: a width of 5
    // holds -9999 to 99999. At a width of 1 the lower bound is 0, and a negative number is stored
    // as 0.
    const std::int64_t held = std::clamp(whole, -(largest / 10), largest);
    return QString::number(held).rightJustified(width, u' ');
}

} // namespace

QString packed(const SheetFigures& figures) {
    return field(figures.workplace, 1) + field(figures.minimum, 6) + field(figures.allowance, 5) +
           field(figures.coefficient, 3);
}

QString packed(const CountedFigures& figures) {
    return field(figures.count, 7) + field(figures.allowance, 5);
}

QString packedQuantity(const Decimal& quantity) {
    return field(quantity, 7);
}

Decimal packedField(const QString& opravil, int from, int width) {
    // Trimming removes the padding that right-alignment put in front of the digits.
    const QString text = opravil.mid(from, width).trimmed();
    if (text.isEmpty())
        return {};
    return Decimal::parse(text).value_or(Decimal());
}

SheetFigures sheetFiguresOf(const QString& opravil) {
    return {packedField(opravil, 0, 1).toInt(), packedField(opravil, 1, 6), packedField(opravil, 7, 5),
            packedField(opravil, 12, 3)};
}

CountedFigures countedFiguresOf(const QString& opravil) {
    return {packedField(opravil, 0, 7), packedField(opravil, 7, 5)};
}

Decimal quantityOf(const QString& opravil) {
    return packedField(opravil, 0, 7);
}

int cardsPerSheet(const SheetFigures& figures) {
    return figures.coefficient.isZero() ? 18 : figures.coefficient.toInt();
}

} // namespace tavelorn
