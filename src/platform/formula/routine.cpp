/*
 * Stops a call that brings too many arguments before invoke() converts any; too few are accepted
 * and become blanks.
 */
#include "platform/formula/routine.h"

namespace tavelorn {

void detail::checkArgumentCount(std::size_t given, std::size_t accepted) {
    if (given > accepted)
        throw Error(QString("Funkce dostala příliš mnoho argumentů (%1, přijímá nejvýše %2).")
                        .arg(given)
                        .arg(accepted));
}

} // namespace tavelorn
