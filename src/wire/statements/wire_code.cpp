/*
 * Converts between a diameter in millimetres and the four-digit hundredths a code carries from its
 * second character, and strips blanks from elements.
 */
#include "wire/statements/wire_code.h"

namespace tavelorn::wirecode {

QString diameterField(Decimal diameter) {
    return QString::number((diameter * 100).rounded(0).toInt()).rightJustified(4, u'0', true);
}

Decimal diameterOf(const QString& code) {
    return Decimal(code.mid(1, 4).trimmed().toInt()) / 100;
}

QString withoutBlanks(const QString& text) {
    return QString(text).remove(u' ');
}

} // namespace tavelorn::wirecode
