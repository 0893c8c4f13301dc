#pragma once

#include "documents/fields/header/header_field.h"
#include "ui/combos/code_combos.h"

namespace tavelorn {

/// The document's currency, of the accounting set's list; under BLOKMENU it cannot be changed. A new one
/// fetches its rate, takes the bank unit that the currency names, and has the rate field validated.
class dokmena : public maincombo {
protected:
    void onPlaced() override;
    Verdict check() override;

private:
    QString checkedCurrency_; ///< the currency that the last check took; leaving it again tells nothing new
};

/// The document's exchange rate, shown only for a foreign currency. A new rate recomputes every item.
class dokkurzmn : public Fluent<dokkurzmn, HeaderTextBox> {
public:
    dokkurzmn();

protected:
    void onPlaced() override;
    Verdict checkAfterHook() override;
};

/// The currency of a travel-order item, whose rate it fetches and whose rate field it has validated.
class polmena : public maincombo {
protected:
    void onPlaced() override;
    Verdict check() override;
};

/// The rate of a travel-order item, shown only for a foreign currency: the amounts in crowns follow it.
class polkurzmn : public Fluent<polkurzmn, TextBox> {
public:
    polkurzmn();

protected:
    void onPlaced() override;
    Verdict check() override;
};

} // namespace tavelorn
