#pragma once

#include "platform/values/value.h"

namespace tavelorn {

/// A run booked on a computed day: the working date `gdatum` is `date` while the scope lives, and the one it
/// replaced once it ends, also when the run throws. Whatever the run does to the date meanwhile is undone,
/// so that no write-off leaves the user working on its booking day.
///
///     const WorkingDateScope booking(writeOffDate(from, to));
///     spreadShortages(...); // new vouchers are dated by the booking day
class WorkingDateScope {
public:
    explicit WorkingDateScope(Date date);
    WorkingDateScope(const WorkingDateScope&) = delete;
    WorkingDateScope& operator=(const WorkingDateScope&) = delete;
    ~WorkingDateScope();

    /// The working date that the scope put aside and gives back.
    Date previous() const { return previous_; }

private:
    Date previous_;
};

} // namespace tavelorn
