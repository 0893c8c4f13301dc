/*
 * Looks the right up under "pravo" by module, code list, name and the value's type letter, and
 * only a hit reaches firm.set.
 */
#include "support/offered_rights.h"

#include "core/context/unit.h"
#include "handles/syprav.h"

#include <gtest/gtest.h>

namespace tavelorn {

void grantOffered(const TestInstallation& firm, const QString& right, const Value& value,
                  const RightPlace& place) {
    const QString type(QChar(char(value.type())));
    if (!openTable(syprav::table, "pravo").seek(place.module, place.list, right, type)) {
        ADD_FAILURE() << "the catalogue offers no " << type.toStdString() << " " << right.toStdString()
                      << " in " << (place.module + " " + place.list).trimmed().toStdString();
        // ADD_FAILURE does not leave the function, so without this return the right would be given
        // all the same.
        return;
    }
    firm.set(right, value, place);
}

} // namespace tavelorn
