#pragma once

#include "platform/values/date.h"

namespace tavelorn {

/// The year by which a date is completed when it is written with two digits of its year, or none. It is the
/// clock's until a working date is named.
int workingYear();

/// Names the variable that holds the working date. It is read at every use, so it must last.
void takeWorkingYearFrom(const Date& workingDate);

} // namespace tavelorn
