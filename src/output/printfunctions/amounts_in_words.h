#pragma once

#include "platform/values/date.h"
#include "platform/values/decimal.h"

#include <QString>

namespace tavelorn {

/// Czech or Slovak number words.
enum class Language { Czech, Slovak };

/// The words of a digit: "jedna", "dvě"; nothing for 0 (`TranslJ`).
QString TranslJ(int digit, Language language);
/// The words of 10 and the digit: "deset", "jedenáct" (`TranslD`).
QString TranslD(int digit, Language language);
/// The words of a three-digit number as it is counted, glued together: "dvěstětřicetčtyři" (`TranslS`).
QString TranslS(int hundreds, int tens, int units, Language language);

/// An amount in Czech words, the hundredths after a comma: "jedentisícdvěstětřicetčtyři,padesát"; a negative
/// amount begins with "mínus" (`SlovCast`).
QString SlovCast(Decimal amount);
/// The same with Czech crowns and hellers, each number in the gender of what it counts:
/// "dvacetdvatisícjedenáctkorunčeskýchjedenhaléř" (`CZSlovCast`).
QString CZSlovCast(Decimal amount);
/// The same in Slovak, with Slovak crowns or with euros: "trieurádvacenty" (`SKSlovCast`).
QString SKSlovCast(Decimal amount, bool euro);

/// The Czech name of the month: "březen"; nothing for the empty date (`CZSLOVMESIC`).
QString CZSLOVMESIC(Date date);

} // namespace tavelorn
