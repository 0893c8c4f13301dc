#pragma once

#include "cards/counting/counting_window.h"

namespace tavelorn {

/// `stkorvakcip` "Kontrola funkčnosti čipů": the chips of an order's cards found good and found faulty in
/// the function check, with the times. It moves no stock; with a task recipient the chips tested are checked
/// against the cards punched.
class stkorvakcip : public CountingWindow {
public:
    explicit stkorvakcip(const EntryCall& call);

private:
    bool goesOnWithCounts() override;
    void afterSave() override;
};

} // namespace tavelorn
