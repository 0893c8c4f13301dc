#pragma once

#include "cards/entry/entry_window.h"

#include <array>

namespace tavelorn {

/// `stkorvamailpers` "Personalizace a mailing": the good cards of one entry of an order's personalisation
/// and mailing, with the operations done on them, the destroyed cards, envelopes, letters and inserts, and
/// the times. The order's lines are listed, a quantity may be raised there, and the save releases what each
/// line has outstanding for issue from the mailing store.
class stkorvamailpers : public stkorvabase {
public:
    explicit stkorvamailpers(const EntryCall& call);

    /// Where the released lines are issued from.
    static inline const QString mailingStore = "SD";

    /// The record of the good cards: "PL-KART" and a flag for each operation, its letter or "0".
    QString cardsCode() const;

private:
    /// An operation done on the cards, and the letter that the record of the good cards gives it.
    struct Flag {
        const char* name;
        const char* caption;
        char letter;
        bool done = false;
    };

    Layout entries() override;
    void nuluj() override;
    void plndata() override;
    bool uloz() override;

    /// A new working copy of the order's lines, or an empty one without an order.
    void copyLines(bool ofOrder);
    /// The lines whose quantity exceeds what is delivered and permitted, released for the rest.
    std::vector<Record> releasedLines();

    Decimal rezie0_, rezie1_, pripr_, pripr1_, sit0_, sit1_, podp_, podp1_, podpo_, podpo1_, podpd_, podpd1_,
        podpp_, podpp1_;
    std::array<Flag, 8> flags_;
    /// Shown, but no record keeps them: the code of the good cards has room for the eight flags only.
    bool pers_ = false, initcip_ = false;
    std::optional<Cursor> lines_;
};

} // namespace tavelorn
