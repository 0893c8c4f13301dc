#pragma once

#include "platform/values/decimal.h"

#include <QString>
#include <vector>

namespace tavelorn {

// One row of the single-plant grid: a batch of the plant's stock, named by its specification text, and the
// output made of it. The text is the layer's kind letter, "|", a middle part that tells the batch's grade or
// code, "|" and the layer's serial text. The setting KRUHSPEC of VY keeps the whole code from position 6 as
// the middle part; without it the middle part of coils is the grade in positions 11 and 12 of the code.
namespace gridop {

/// A specification text read back.
struct Specification {
    QString kind;
    QString middle;
    QString batch; ///< the serial text, at most 30 characters
};

/// The text that a stock layer of this code and serial text is offered under.
QString specificationOf(const QString& layerCode, const QString& serial, bool kruhspec);
Specification parse(const QString& text);

/// The grade that the output takes from the batch: none of rod, the code from position 11 of an extruded
/// wire, the code's positions 11 and 12 of the others.
QString gradePart(const QString& text, bool kruhspec);

/// What the row makes: kind, the diameter field of the output diameter (of the input's when none is given),
/// the winding, the grade part and, for a semi-product, "P".
QString outputCode(const QString& kind, Decimal inputDiameter, Decimal outputDiameter, const QString& winding,
                   const QString& text, bool semiProduct, bool kruhspec);
/// What the input's code begins with: the batch's kind and the input diameter, with KRUHSPEC the middle part.
QString inputPrefix(const QString& text, Decimal inputDiameter, bool kruhspec);
/// Whether a stock code at the location is a code of the row's batch.
bool matches(const QString& stockCode, const QString& prefix, const QString& text, bool kruhspec);

/// The output's weight when it is counted in pieces of a length: with `byWeight` (KALKKS, or PREPKS of the
/// kind) the steel of n pieces of L metres (winding positions 2 to 5) of diameter D, of coated wire its
/// core (positions 3 to 6 of the text, hundredths of a mm) in steel and the rest in coating; otherwise the
/// quantity itself. Each part is rounded to grams.
Decimal issuedWeight(const QString& text, const QString& winding, Decimal diameter, Decimal quantity,
                     bool byWeight);

/// Whether leaving a batch of this text makes a drawn coil a semi-product: a coil ("K") from any batch but
/// coated wire and the finishes P and LA.
bool makesSemiProduct(const QString& kind, const QString& text);

} // namespace gridop
} // namespace tavelorn
