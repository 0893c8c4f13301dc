#pragma once

#include "platform/forms/controls/text_box.h"
#include "ui/combos/code_combos.h"

namespace tavelorn {

/// The document's currency, of the accounting set's list; under BLOKMENU it cannot be changed. A new one
/// fetches its rate, takes the bank unit that the currency names, and has the rate field validated.
class dokmena : public maincombo {
protected:
    void onPlaced() override;
    Verdict check() override;
};

/// The document's exchange rate, shown only for a foreign currency. A new rate recomputes every item.
class dokkurzmn : public Fluent<dokkurzmn, TextBox> {
public:
    dokkurzmn();

protected:
    void onPlaced() override;
    Verdict check() override;
};

} // namespace tavelorn
