/*
 * Adds a due period to a base date; the three-argument form sends only a non-zero partner period
 * through the year-end case.
 */
#include "documents/framework/due_date.h"

#include "core/context/session.h"

namespace tavelorn {

Date dueDateAfter(Date base, int days) {
    if (days == dueAtYearEnd)
        return Date(session().gdatum.year(), 12, 30);
    return base + days;
}

Date dueDateAfter(Date base, int partnerDays, int unitDays) {
    return partnerDays != 0 ? dueDateAfter(base, partnerDays) : base + unitDays;
}

} // namespace tavelorn
