#pragma once

#include "platform/values/decimal.h"

#include <QString>

namespace tavelorn::wirecode {

// A wire material's stock code is put together from its properties: the kind letter in position 1, the
// diameter field in positions 2 to 5 and, by kind, the grade, the winding and suffixes. Every builder takes
// its parts without blanks (unless a part is positional), gives the code without trailing blanks, and leaves
// the width of its target to fitsOrTell() (code_width.h): nothing here cuts a code.

/// Whether a diameter fits the four digits of the diameter field: 0 to 99.99 mm.
bool fitsDiameterField(Decimal diameter);
/// The diameter in millimetres times 100 as four digits: 5.50 gives "0550". Throws Error for a diameter that
/// does not fit, which a page refuses before it builds a code.
QString diameterField(Decimal diameter);
/// Positions 2 to 5 of a code read back as millimetres.
Decimal diameterOf(const QString& code);
/// The text without any blank, as each element of a code is taken.
QString withoutBlanks(const QString& text);
/// Positions `from` to `from + count - 1` counted from 1, blanks where the text is shorter; the rest of the
/// text when `count` is -1.
QString positions(const QString& text, int from, int count = -1);

// The forms of the code.

/// "V" + diameter + grade.
QString rodCode(Decimal diameter, const QString& grade);
/// Kind + diameter + winding + the drawing-type suffix. A winding value chosen from stock (windingChoice())
/// already holds the rest of its stock code, so it rebuilds that code with no suffix.
QString coilCode(const QString& kind, Decimal diameter, const QString& winding, const QString& suffix = {});
/// The drawn coil: output kind, diameter and winding, then what the input coil's winding value holds behind
/// its five winding characters (empty for a rod input), then the drawing type's suffix.
QString drawnCode(const QString& kind, Decimal diameter, const QString& winding, const QString& inputWinding,
                  const QString& suffix);
/// The galvanised coil: its suffix ("ZN") lands in positions 11 and 12 behind a five-character winding.
QString galvanisedCode(const QString& kind, Decimal diameter, const QString& winding, const QString& suffix);
/// The input code without its semi-product mark.
QString annealedCode(const QString& input);
/// What a single-plant output takes from its input: a coil's positions 11 and 12, an extruded wire's
/// positions from 11, nothing of a rod.
QString singlePlantTail(const QString& input);
QString singlePlantCode(const QString& kind, Decimal diameter, const QString& winding, const QString& input,
                        bool semiProduct);
/// Kind + outer diameter + "X" + core diameter + the granulate type (positions 2 and 3 of its code) + the
/// input coil's positions 11 and 12, in capitals.
QString extrudedCode(const QString& kind, Decimal outer, Decimal core, const QString& granulate,
                     const QString& input);

struct Mesh {
    QString kind;
    Decimal diameter;
    int height = 0;   ///< four digits
    int meshSize = 0; ///< two digits
    int length = 0;   ///< two digits
    QString input;    ///< the input material's code, whose positions 11 to 14 end the mesh code
};
/// Kind + diameter + "X" + height + "X" + mesh size + "X" + length + the input's positions 11 to 14, in
/// capitals: the input's suffix stands in positions 17 to 20. `withoutLength` (setting TRABLEC) leaves out
/// "X" + length, and then a length of 15 adds "15" behind the input's characters. Throws Error for a number
/// with more digits than its place.
QString meshCode(const Mesh& mesh, bool withoutLength);
/// The extruded wire of an issued order: "E" + outer diameter + "x" + core diameter + the suffix.
QString orderedExtrudedCode(Decimal outer, Decimal core, const QString& suffix);
QString granulateCode(const QString& type);

// Reading a code back by position.

QString kindOf(const QString& code);
/// A rod's grade, from position 6.
QString gradeOf(const QString& code);
/// Positions 6 to 10: only the first five characters of a longer winding.
QString windingOf(const QString& code);
/// A drawn coil's winding as a reopened statement reads it: positions 6 to 11 when position 11 holds "V".
QString drawnWindingOf(const QString& code);
/// From position 11.
QString suffixOf(const QString& code);
/// Whether the last character that is not a blank is the semi-product mark "P".
bool isSemiProduct(const QString& code);
/// Whether positions 11 and 12 hold the galvanised mark.
bool isGalvanised(const QString& code);
/// The winding value that a stock code offers as a choice: its positions 6 to 15.
QString windingChoice(const QString& stockCode);
/// Of an extruded wire: positions 7 to 10 as millimetres, and positions 13 and 14.
Decimal coreDiameterOf(const QString& code);
QString extrudedSuffixOf(const QString& code);
/// Of a mesh: positions 7 to 10 and 12 to 13.
int meshHeightOf(const QString& code);
int meshSizeOf(const QString& code);

/// The description of a new card: the kind's name, the diameter as " 5,50 mm", " - " and the detail (the
/// grade of a rod, the winding's name of a coil).
QString cardDescription(const QString& kindName, Decimal diameter, const QString& detail);

} // namespace tavelorn::wirecode
