/*
 * Converts between stock codes and the specification text of a grid operation, which has the form
 * kind|middle|batch. What the middle holds depends on the kind and on kruhspec, so the text must
 * be read with the same setting it was written with. From it the other functions derive an output
 * code, find fitting stock and work out the weight to issue.
 */
#include "wire/statements/grid_operation.h"

#include "wire/codes/wire_code.h"

namespace tavelorn::gridop {
namespace {

using wirecode::positions;

// Text that is empty or not a number counts as zero, so a winding without a length gives a weight
// of zero.
Decimal number(const QString& text) {
    return Decimal::parse(text.trimmed()).value_or(Decimal());
}

/// Length in metres, diameter in mm, weight in kg: density × π × L × D² × n / 4 000 000, to grams.
Decimal weightOf(Decimal density, Decimal length, Decimal squared, Decimal pieces) {
    // The divisor joins the 4 of πD²/4 with the million square millimetres in a square metre. At
    // 7850 kg/m³, 100 pieces of 6 m and 5 mm weigh 92.434 kg; rounding comes after the pieces are
    // multiplied in.
    return (density * Decimal(314) / 100 * length * squared * pieces / Decimal(4'000'000)).rounded(3);
}

} // namespace

// For kind E the middle starts at position 7 and so leaves out the X at position 6, which matches
// puts back.
QString specificationOf(const QString& layerCode, const QString& serial, bool kruhspec) {
    const QString code = layerCode.leftJustified(20);
    const QString kind = code.left(1);
    QString middle;
    if (kind == u"V")
        middle = positions(code, 6).trimmed();
    else if (kind == u"E")
        middle = positions(code, 7).trimmed();
    else if (kruhspec)
        middle = kind == u"H" ? positions(layerCode, 6) : positions(code, 6).trimmed();
    else
        middle = positions(code, 11, 2);
    return kind + "|" + middle + "|" + serial.trimmed();
}

Specification parse(const QString& text) {
    const QStringList parts = text.split(u'|');
    Specification read{.kind = text.left(1)};
    if (parts.size() > 1)
        read.middle = parts.at(1);
    // The batch may itself contain bars, so the remaining parts are joined again: "H|AB|C1|D"
    // gives the batch "C1|D".
    if (parts.size() > 2)
        read.batch = parts.mid(2).join(u'|').left(30).trimmed();
    return read;
}

// Both settings aim at positions 11 and 12 of the layer's code. With kruhspec the middle starts at
// position 6 of the code, which puts them at 8 of the text; otherwise they are the middle itself,
// at 3. For E the four characters of the core diameter are skipped.
QString gradePart(const QString& text, bool kruhspec) {
    const QString kind = text.left(1);
    if (kind == u"V")
        return {};
    if (kind == u"E")
        return parse(text).middle.mid(4).trimmed();
    return (kruhspec ? positions(text, 8, 2) : positions(text, 3, 2)).trimmed();
}

QString outputCode(const QString& kind, Decimal inputDiameter, Decimal outputDiameter, const QString& winding,
                   const QString& text, bool semiProduct, bool kruhspec) {
    // A zero output diameter means that the wire keeps its input diameter.
    const Decimal diameter = outputDiameter.isZero() ? inputDiameter : outputDiameter;
    QString code = (wirecode::withoutBlanks(kind) + wirecode::diameterField(diameter) +
                    wirecode::withoutBlanks(winding) + gradePart(text, kruhspec))
                       .trimmed();
    if (semiProduct)
        code += "P";
    return code;
}

QString inputPrefix(const QString& text, Decimal inputDiameter, bool kruhspec) {
    const Specification read = parse(text);
    QString prefix = read.kind + wirecode::diameterField(inputDiameter);
    // Without kruhspec the middle does not follow directly on the diameter in a stock code, so
    // matches has to test it separately.
    if (kruhspec)
        prefix += read.middle.trimmed();
    return prefix;
}

bool matches(const QString& stockCode, const QString& prefix, const QString& text, bool kruhspec) {
    if (!stockCode.startsWith(prefix))
        return false;
    const Specification read = parse(text);
    const QString fromSixth = positions(stockCode, 6);
    const QString middle = read.middle.trimmed();
    if (read.kind == u"V")
        return fromSixth.startsWith(middle);
    if (read.kind == u"E")
        return fromSixth.startsWith("X" + middle);
    return kruhspec ? fromSixth.startsWith(middle)
                    : positions(stockCode, 11, 2) == read.middle.leftJustified(2, u' ', true);
}

// A quantity counted in pieces becomes kilograms, with the length in metres taken from positions 2
// to 5 of the winding. Without byWeight the quantity passes through unchanged.
Decimal issuedWeight(const QString& text, const QString& winding, Decimal diameter, Decimal quantity,
                     bool byWeight) {
    if (!byWeight)
        return quantity;
    const Decimal length = number(positions(winding, 2, 4));
    if (text.startsWith(u'E')) {
        // The core diameter is stored in hundredths of a millimetre, so "0120" is 1.20 mm. Steel
        // and coating are weighed and rounded separately, then added.
        const Decimal core = number(positions(text, 3, 4)) / 100;
        return weightOf(Decimal(7850), length, core * core, quantity) +
               weightOf(Decimal(13325) / 10, length, diameter * diameter - core * core, quantity);
    }
    return weightOf(Decimal(7850), length, diameter * diameter, quantity);
}

// Just kind K can be a semi-product, and a text of kind E or one with P or LA from position 8
// rules it out.
bool makesSemiProduct(const QString& kind, const QString& text) {
    if (kind != u"K")
        return false;
    const QString fromEighth = positions(text, 8);
    return !text.startsWith(u'E') && !fromEighth.startsWith(u'P') && !fromEighth.startsWith(u"LA");
}

} // namespace tavelorn::gridop
