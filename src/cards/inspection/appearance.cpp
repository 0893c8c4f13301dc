/*
 * Lists the four appearances and cuts a chosen value to its first character after trimming, so "
 * H" gives "H" and blanks give "-".
 */
#include "cards/inspection/appearance.h"

namespace tavelorn {

Items appearances() {
    return {
        {"0", "Karty bez hotstampu a čipu"},
        {"H", "Karty s hotstampem bez čipu"},
        {"C", "Karty s čipem bez hotstampu"},
        {"K", "Karty s čipem a hotstampem"},
    };
}

QString levelOf(const QString& appearance) {
    const QString level = appearance.trimmed().left(1);
    return level.isEmpty() ? QString("-") : level;
}

} // namespace tavelorn
