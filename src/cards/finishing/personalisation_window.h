#pragma once

#include "cards/entry/entry_window.h"

#include <array>

namespace tavelorn {

/// `stkorvadati` "Personalizace": the cards of an order thermo-printed in one colour or in CMYK, embossed and
/// coded on the magnetic stripe, alone or together, with the times. In the assistant's mode it records only
/// the cards that the assistant personalised. It moves no stock.
class stkorvadati : public stkorvabase {
public:
    explicit stkorvadati(const EntryCall& call);

private:
    /// One kind of personalisation, with its entry and its total; a printed one is one- or two-sided.
    struct Kind {
        const char* caption;
        /// The controls of the entry, the total and the box of two-sided print, which a kind without sides
        /// has not.
        const char* entry;
        const char* totalField;
        const char* sides;
        const char* measure;
        Decimal entered, total;
        bool twoSided = false;

        bool sided() const { return sides != nullptr; }
        /// The measure with the side digit where the kind has sides.
        QString measureCode() const;
    };

    Layout entries() override;
    void nuluj() override;
    void plndata() override;
    bool uloz() override;

    Row kindRow(Kind& kind, bool assistant);
    /// The order's total of a kind, over both sides where it has them.
    Decimal totalOf(const Kind& kind) const;

    std::array<Kind, 7> kinds_;
    Kind assistant_;
    Decimal rezie0_, rezie1_, pripr_, pripr1_;
    bool pomoc_ = false;
};

} // namespace tavelorn
