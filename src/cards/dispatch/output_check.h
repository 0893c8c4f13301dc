#pragma once

#include "cards/dispatch/card_codes.h"
#include "cards/entry/entry_window.h"

namespace tavelorn {

/// `stkorvavystk` "Výstupní kontrola": the run of an order closed. It shows what the operations recorded,
/// proposes the first-quality and rejected cards that the inspections found and the earlier checks have
/// not yet received, and receives them into stock under the order's S/N, with the cards put into the
/// archive; an order made in co-operation is marked so for the overhead.
class stkorvavystk : public stkorvabase {
public:
    explicit stkorvavystk(const EntryCall& call);

private:
    Layout entries() override;
    void nuluj() override;
    void plndata() override;
    bool uloz() override;

    /// A personalisation order of the same job takes the first-quality cards as the customer's cards.
    bool hasPersonalisationOrder() const;
    /// The items that the counts are received as, each found before anything is written; false, told,
    /// when one is missing.
    bool findItems(std::optional<Record>& firstQuality, std::optional<Record>& rejected);
    void addReceipts(OrderLines& lines, const std::optional<Record>& firstQuality,
                     const std::optional<Record>& rejected) const;

    Decimal kart1_, kart11_, karta_, karta1_, kartv_, kartv1_, kart0_, kart01_;
    QString vysledek_;
    bool koop_ = false;
    /// The item of the first-quality cards, as the order's product gives it.
    CardItemCode firstQualityItem_;
};

} // namespace tavelorn
