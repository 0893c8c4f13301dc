/*
 * Builds and reads batch texts whose elements are found purely by position. The writers pad or cut
 * each element with fixed() or positions(), join the pieces, and mostly finish with tidy(), which
 * drops trailing blanks and limits the length. The readers rely on positions() filling a short
 * text with blanks, so they need no length checks. Adding or losing a single character shifts
 * everything behind it.
 */
#include "wire/codes/specification_text.h"

#include "wire/codes/wire_code.h"

namespace tavelorn::wirecode {
namespace {

QString fixed(const QString& text, int width) {
    return text.leftJustified(width, u' ', true);
}

// Strips blanks from the end only; leading blanks stand for an empty grade and hold the later
// positions in place.
QString tidy(QString text) {
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    return text.left(specificationWidth);
}

QString annealedMark(bool annealed) {
    return annealed ? "Z " : "  ";
}

/// Positions 1 to 10 of a drawn or galvanised output.
QString drawnGrade(const Drawn& drawn) {
    // Ten blanks keep the separator in position 11 when the grade is not written.
    if (!drawn.withGrade)
        return fixed({}, 10);
    return fixed(drawn.rodInput ? drawn.rodGrade.trimmed() : positions(drawn.inputText, 1, 10), 10);
}

// Replaces positions 12 and 13 and keeps 1 to 11 and 14 to 20, so a supplement from position 21 on
// is not carried over.
QString withFinish(const QString& inputText, const QString& finish) {
    return tidy(positions(inputText, 1, 11) + fixed(finish, 2) + positions(inputText, 14, 7));
}

} // namespace

QString specificationText(const Specification& specification, QChar separator) {
    // Grade "AB1", finish "M", annealed, drawing type "T" and no supplement give "AB1       |M |Z
    // |T |", 20 characters ending in the last separator.
    return tidy(fixed(specification.grade.trimmed(), 10) + separator + fixed(specification.finish, 2) +
                separator + annealedMark(specification.annealed) + separator +
                fixed(specification.drawingType, 2) + separator + specification.supplement);
}

QString finishOf(const QString& text) {
    return positions(text, 12, 2);
}

bool isPickled(const QString& text) {
    return positions(text, 12, 1) == u"M";
}

bool isPickledOnCard(const QString& text) {
    // Without a bar indexOf() gives -1, so the character taken below is the one at index 0, the
    // first of the text.
    const qsizetype bar = text.indexOf(u'|');
    return text.mid(bar + 1, 1) == u"M";
}

bool isAnnealed(const QString& text) {
    return positions(text, 15, 1) == u"Z";
}

QString drawingTypeOf(const QString& text) {
    return positions(text, 18, 2);
}

QString supplementOf(const QString& text) {
    return positions(text, 21).trimmed();
}

bool followsLayout(const QString& text) {
    return positions(text, 11, 1) == u"|";
}

QString drawnText(const Drawn& drawn) {
    const bool supplement = drawn.withSupplement && !drawn.withGrade;
    return tidy(drawnGrade(drawn) + "|" + positions(drawn.inputText, 12, 2) + "|  |" +
                fixed(drawn.drawingType, 2) + "|" + (supplement ? drawn.supplement : QString()));
}

QString galvanisedText(const Drawn& drawn, const QString& galvanisingSuffix) {
    // The seven characters copied include the separators in 11, 14 and 17, which puts the suffix
    // in 18 and 19 and the closing bar in 20.
    return tidy(drawnGrade(drawn) + positions(drawn.inputText, 11, 7) + fixed(galvanisingSuffix, 2) + "|");
}

QString blastedText(const QString& inputText, const std::optional<QString>& typeSuffix) {
    return withFinish(inputText, typeSuffix.value_or("M "));
}

QString outsideBlastedText(const QString& inputText, const std::optional<QString>& treatment) {
    return withFinish(inputText, treatment.value_or("M "));
}

QString annealedText(const QString& inputText, const std::optional<QString>& programType) {
    const QString mark = programType && !programType->trimmed().isEmpty() ? *programType : QString("Z ");
    // Stops at position 20, so the supplement is dropped, whereas unpackedChargeText() copies the
    // input to its end.
    return tidy(positions(inputText, 1, 14) + fixed(mark, 2) + positions(inputText, 17, 4));
}

QString unpackedChargeText(const QString& inputText) {
    // An empty input still gives a text with "Z" in position 15, so isAnnealed() holds for it.
    if (inputText.trimmed().isEmpty())
        return fixed({}, 10) + "|" + "  " + " Z";
    return tidy(positions(inputText, 1, 14) + "Z " + positions(inputText, 17));
}

QString singlePlantText(const QString& drawingType, const QString& inputText, bool keepInput) {
    // The three blanks fill positions 12 to 14, so the input's annealed mark lands in position 15
    // again, where isAnnealed() looks.
    const QString rest = keepInput ? positions(inputText, 12) : "   " + positions(inputText, 15, 1);
    return tidy(fixed(drawingType.trimmed(), 10) + "|" + rest);
}

QString extrudedText(const QString& granulateCode, const QString& inputCode) {
    return tidy(fixed(granulateCode, 20) + positions(inputCode, 11, 2));
}

QString meshText(const QString& inputCode) {
    return tidy(kindOf(inputCode) + "-" + positions(inputCode, 11, 4));
}

QString dialogText(const QString& grade, const QString& finish, bool annealed, const QString& winding) {
    const QString text =
        fixed(grade.trimmed(), 10) + "*" + fixed(finish, 2) + "*" + annealedMark(annealed) + "*  *";
    // A winding in front shifts every position, so the part up to the backslash must be taken off
    // before the text is read by position.
    return winding.trimmed().isEmpty() ? text : winding.trimmed() + "\\" + text;
}

} // namespace tavelorn::wirecode
