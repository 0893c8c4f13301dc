/*
 * Puts stock codes together from material properties and takes them apart again by fixed position.
 * Nearly every code starts with a kind letter and the four digits of diameterField(), and the
 * readers count on that width. positions() underlies the reading: it pads with blanks, so a short
 * code yields empty parts instead of an error. Numbers too large for their place throw, while text
 * parts keep their length for the caller to check.
 */
#include "wire/codes/wire_code.h"

#include "platform/values/czech.h"
#include "platform/values/error.h"
#include "platform/values/text.h"

namespace tavelorn::wirecode {
namespace {

QString withoutTrailingBlanks(QString text) {
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    return text;
}

/// A whole number with leading zeros in exactly `digits` places.
QString digits(int number, int count, const char* what) {
    // rightJustified() pads but does not cut, so a number that is too long stays too long and is
    // caught below: 120 in four places gives "0120", 12000 throws.
    const QString text = QString::number(number).rightJustified(count, u'0');
    if (number < 0 || text.size() > count)
        throw Error(
            QString("%1 %2 se do kódu sítě nevejde (nejvýše %3 číslice).").arg(what).arg(number).arg(count));
    return text;
}

} // namespace

bool fitsDiameterField(Decimal diameter) {
    // Rounds before comparing, because the rounded number is what gets written: 99.994 gives 9999
    // and fits, 99.996 gives 10000 and does not.
    return diameter >= 0 && (diameter * 100).rounded(0) < 10000;
}

QString diameterField(Decimal diameter) {
    if (!fitsDiameterField(diameter))
        throw Error("Průměr " + czech::number(diameter, 2) + " mm se do kódu materiálu nevejde.");
    return QString::number((diameter * 100).rounded(0).toInt()).rightJustified(4, u'0');
}

Decimal diameterOf(const QString& code) {
    // "K0550" reads back as 5.50. Blank or non-numeric positions give 0, which cannot be told from
    // a real zero.
    return Decimal(positions(code, 2, 4).trimmed().toInt()) / 100;
}

QString withoutBlanks(const QString& text) {
    return QString(text).remove(u' ');
}

QString positions(const QString& text, int from, int count) {
    // A start beyond the end gives an empty string, which is then padded to the count; with a
    // negative count nothing is padded.
    const QString rest = text.mid(from - 1);
    return count < 0 ? rest : rest.leftJustified(count, u' ', true);
}

QString rodCode(Decimal diameter, const QString& grade) {
    return "V" + diameterField(diameter) + withoutBlanks(grade);
}

QString coilCode(const QString& kind, Decimal diameter, const QString& winding, const QString& suffix) {
    // "K", 5.50, "ABCDE" and "ZN" give "K0550ABCDEZN". The winding is not padded, so the suffix
    // starts in position 11 only behind a winding of five characters.
    return withoutBlanks(kind) + diameterField(diameter) + withoutBlanks(winding) + withoutBlanks(suffix);
}

QString drawnCode(const QString& kind, Decimal diameter, const QString& winding, const QString& inputWinding,
                  const QString& suffix) {
    // From an input winding "ABCDEZN" only "ZN" is taken; one of five characters or fewer adds
    // nothing.
    return coilCode(kind, diameter, winding) + withoutBlanks(inputWinding).mid(5) + withoutBlanks(suffix);
}

QString galvanisedCode(const QString& kind, Decimal diameter, const QString& winding, const QString& suffix) {
    return coilCode(kind, diameter, winding, suffix);
}

QString annealedCode(const QString& input) {
    const QString code = withoutTrailingBlanks(input);
    return isSemiProduct(code) ? code.chopped(1) : code;
}

QString singlePlantTail(const QString& input) {
    const QString kind = kindOf(input);
    if (kind == u"V")
        return {};
    // In an extruded code the core diameter ends in position 10, so everything from 11 on is
    // granulate type and suffix, and it is taken whole.
    if (kind == u"E")
        return positions(input, 11).trimmed();
    return positions(input, 11, 2).trimmed();
}

QString singlePlantCode(const QString& kind, Decimal diameter, const QString& winding, const QString& input,
                        bool semiProduct) {
    // A diameter of zero means that the wire keeps the diameter of its input.
    const Decimal taken = diameter > 0 ? diameter : diameterOf(input);
    QString code = coilCode(kind, taken, winding) + singlePlantTail(input);
    // The mark has to be the very last character, as isSemiProduct() looks for it there and
    // annealedCode() chops off exactly one.
    if (semiProduct)
        code = withoutTrailingBlanks(code) + "P";
    return withoutTrailingBlanks(code);
}

QString extrudedCode(const QString& kind, Decimal outer, Decimal core, const QString& granulate,
                     const QString& input) {
    // Outer 5.50, core 3.00, granulate "GAB" and input "K0300ABCDEZN" give "E0550X0300ABZN". The
    // granulate type is padded to two characters so that the suffix stays in 13 and 14, where
    // extrudedSuffixOf() reads it.
    const QString code = withoutBlanks(kind.isEmpty() ? QString("E") : kind) + diameterField(outer) + "X" +
                         diameterField(core) + positions(granulate, 2, 2) + positions(input, 11, 2);
    return upper(withoutTrailingBlanks(code));
}

QString meshCode(const Mesh& mesh, bool withoutLength) {
    QString code = withoutBlanks(mesh.kind.isEmpty() ? QString("O") : mesh.kind) +
                   diameterField(mesh.diameter) + "X" + digits(mesh.height, 4, "Výška") + "X" +
                   digits(mesh.meshSize, 2, "Oko");
    const QString suffix = positions(mesh.input, 11, 4);
    // With the length, "X" and two digits fill positions 14 to 16 and the suffix follows from 17;
    // without it the suffix starts in 14. For a length of 15 the suffix loses its padding, so "ZN"
    // ends the code as "ZN15" with no gap. Lengths left out are not checked for size.
    if (!withoutLength)
        code += "X" + digits(mesh.length, 2, "Délka") + suffix;
    else if (mesh.length == 15)
        code += withoutBlanks(suffix) + "15";
    else
        code += suffix;
    return upper(withoutTrailingBlanks(code));
}

QString orderedExtrudedCode(Decimal outer, Decimal core, const QString& suffix) {
    // The "x" is small and the suffix keeps its case, unlike in extrudedCode(), so the two forms
    // do not match in a case-sensitive comparison.
    return "E" + diameterField(outer) + "x" + diameterField(core) + withoutBlanks(suffix);
}

QString granulateCode(const QString& type) {
    return "G" + withoutBlanks(type);
}

QString kindOf(const QString& code) {
    return code.left(1);
}

QString gradeOf(const QString& code) {
    return positions(code, 6).trimmed();
}

QString windingOf(const QString& code) {
    return positions(code, 6, 5).trimmed();
}

QString drawnWindingOf(const QString& code) {
    // "K0550ABCDEV" gives "ABCDEV", while "K0550ABCDEZN" gives "ABCDE".
    return positions(code, 6, positions(code, 11, 1) == u"V" ? 6 : 5).trimmed();
}

QString suffixOf(const QString& code) {
    return positions(code, 11).trimmed();
}

bool isSemiProduct(const QString& code) {
    return withoutTrailingBlanks(code).endsWith(u'P');
}

bool isGalvanised(const QString& code) {
    return positions(code, 11, 2) == u"ZN";
}

QString windingChoice(const QString& stockCode) {
    // "K0550ABCDEZN" offers "ABCDEZN", which holds the suffix already; passing a suffix to
    // coilCode() as well would double it.
    return positions(stockCode, 6, 10).trimmed();
}

Decimal coreDiameterOf(const QString& code) {
    // Position 6 holds the "X" between the two diameters, so the core starts in 7; "E0550X0300AB"
    // gives 3.00.
    return Decimal(positions(code, 7, 4).trimmed().toInt()) / 100;
}

QString extrudedSuffixOf(const QString& code) {
    return positions(code, 13, 2).trimmed();
}

int meshHeightOf(const QString& code) {
    return positions(code, 7, 4).trimmed().toInt();
}

int meshSizeOf(const QString& code) {
    return positions(code, 12, 2).trimmed().toInt();
}

QString cardDescription(const QString& kindName, Decimal diameter, const QString& detail) {
    return kindName.trimmed() + " " + czech::fixedNumber(diameter, 5, 2) + " mm - " + detail.trimmed();
}

} // namespace tavelorn::wirecode
