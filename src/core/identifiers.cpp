/*
 * Packs the current date and time into eight characters by writing each pair of decimal digits as
 * one character of a fixed alphabet, and unpacks them by looking up the positions.
 */
#include "core/identifiers.h"

#include "platform/values/clock.h"
#include "platform/values/text.h"

namespace tavelorn {
namespace {

/// One character for each of the values 0 to 99.
const QString alphabet = "([{<"
                         "AÁBCČDĎEÉĚFGHIÍJKLMNOÓPQRŘSŠTŤUÚŮVWXYÝZŽ"
                         "&@0123456789"
                         "aábcčdďeéěfghiíjklmnoópqrřsštťuúůvwxyýzž"
                         ">}])";

} // namespace

QString JEDINE() {
    const Date today = Clock::today();
    const int time = Clock::millisecondsOfDay();
    QString identifier;
    // Noon is 43,200,000 ms, split into 43, 20, 0 and 0, which gives "ŽK((". Two calls within the
    // same millisecond give the same identifier.
    for (int value : {today.year() / 100, today.year() % 100, today.month(), today.day(), time / 1'000'000,
                      time / 10'000 % 100, time / 100 % 100, time % 100})
        identifier += alphabet[value];
    return identifier;
}

QString CASJEDINE(const QString& identifier) {
    QString digits;
    for (QChar character : padded(identifier, 8)) {
        const qsizetype value = alphabet.indexOf(character);
        // A character outside the alphabet, such as the blanks that pad a short identifier, gives
        // "-1", which keeps two places for each character.
        digits += value < 0 ? "-1" : zeroPadded(value, 2);
    }
    return digits;
}

} // namespace tavelorn
