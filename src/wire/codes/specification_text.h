#pragma once

#include <QString>

#include <optional>

namespace tavelorn::wirecode {

// A material's batch text travels with each batch as its serial number (at most 32 characters) and holds by
// position what does not change the item: grade 1-10, finish 12-13 ("M" in 12 marks pickled material),
// annealed mark 15-16, drawing type 18-19, supplement from 21, with separators in 11, 14, 17 and 20. The
// statement pages separate by "|", the material specification dialog by "*". Extruder and mesh statements
// keep texts of their own. Every writer gives the text without trailing blanks, as the serial number is read
// back.

inline constexpr int specificationWidth = 32;

struct Specification {
    QString grade;
    QString finish;
    bool annealed = false;
    QString drawingType;
    QString supplement;
};

/// Each element cut or filled with blanks to its positions.
QString specificationText(const Specification& specification, QChar separator = u'|');

QString finishOf(const QString& text);
/// Position 12 holds "M".
bool isPickled(const QString& text);
/// As the wire stock card judges it: the character after the first "|", or the first character of a text
/// without one.
bool isPickledOnCard(const QString& text);
/// Positions 15 and 16 begin with "Z".
bool isAnnealed(const QString& text);
QString drawingTypeOf(const QString& text);
QString supplementOf(const QString& text);
/// Whether the text is in the statement pages' layout: position 11 holds "|".
bool followsLayout(const QString& text);

// What each operation writes for its output batch from the input batch's text.

struct Drawn {
    QString inputText;
    /// The grade of a rod input; empty for a coil input, whose grade stands in its text.
    QString rodGrade;
    bool rodInput = false;
    QString drawingType;
    QString supplement;
    bool withGrade = false;      ///< setting JEJAKOST
    bool withSupplement = false; ///< setting ZOBRDODAT; only without JEJAKOST
};
/// Grade (or blanks) + "|" + the input's finish + "|" + no annealed mark + "|" + the drawing type + "|", then
/// the supplement.
QString drawnText(const Drawn& drawn);
/// Positions 1 to 10 as drawing writes them, the input's 11 to 17 (finish and annealed mark kept), the
/// galvanising suffix's first two characters and "|".
QString galvanisedText(const Drawn& drawn, const QString& galvanisingSuffix);
/// The input with the blasting type's suffix as its finish; "M " when the type is not found.
QString blastedText(const QString& inputText, const std::optional<QString>& typeSuffix);
/// The input with the plant's treatment TYPPROV as its finish; "M " when the plant is not found.
QString outsideBlastedText(const QString& inputText, const std::optional<QString>& treatment);
/// The input with the annealing program's TYP as its annealed mark; "Z " when it is empty or not found.
QString annealedText(const QString& inputText, const std::optional<QString>& programType);
/// An annealing charge's coil unpacked: "Z " in positions 15 and 16.
QString unpackedChargeText(const QString& inputText);
/// The row's drawing type in positions 1 to 10, "|", then with `keepInput` (setting KRUHSPEC) the input from
/// position 12, without it three blanks and the input's character 15.
QString singlePlantText(const QString& drawingType, const QString& inputText, bool keepInput);
/// The granulate's stock code in 20 characters and the input coil's code positions 11 and 12.
QString extrudedText(const QString& granulateCode, const QString& inputCode);
/// The input's kind, "-" and its code positions 11 to 14.
QString meshText(const QString& inputCode);
/// What the material specification dialog returns: "*" separators, two blanks for the drawing type, and the
/// winding in front, joined by a backslash, when one was chosen.
QString dialogText(const QString& grade, const QString& finish, bool annealed, const QString& winding = {});

} // namespace tavelorn::wirecode
