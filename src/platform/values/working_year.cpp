/*
 * Keeps the address of the working date, not its value; without one, or while it is empty, the
 * clock's year serves.
 */
#include "platform/values/working_year.h"

#include "platform/values/clock.h"

namespace tavelorn {
namespace {

const Date* source = nullptr;

} // namespace

int workingYear() {
    return (source && !source->isEmpty() ? *source : Clock::today()).year();
}

void takeWorkingYearFrom(const Date& workingDate) {
    source = &workingDate;
}

} // namespace tavelorn
