#pragma once

#include "ui/windows/mainform.h"

namespace tavelorn {

/// "Statistika" (`statsest`): how many rows a report's result window found, which its statistics button shows
/// when the report's definition names no statistics of its own. It belongs to the report generator's set.
class statsest : public detform {
public:
    explicit statsest(Decimal count);

    Decimal pocet() const { return pocet_; }

private:
    Layout layout() override;
    /// The data toolbar has nothing to act on here: no grid, no rows to mark.
    void whenActivated(bool firstTime) override;

    Decimal pocet_;
};

} // namespace tavelorn
