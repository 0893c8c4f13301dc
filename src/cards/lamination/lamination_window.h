#pragma once

#include "cards/counting/counting_window.h"

namespace tavelorn {

/// `stkorvalami` "Zadání počtu laminovaných šitů": the sheets that came out of lamination good and those
/// destroyed, with the times. It moves no stock; with a task recipient the laminated sheets are checked
/// against the sheets that spot-tacking delivered.
class stkorvalami : public CountingWindow {
public:
    explicit stkorvalami(const EntryCall& call);

private:
    bool goesOnWithCounts() override;
    void afterSave() override;
};

} // namespace tavelorn
