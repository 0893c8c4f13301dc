#pragma once

#include "cards/counting/count_rows.h"
#include "cards/entry/entry_window.h"
#include "cards/general/timed_steps.h"

namespace tavelorn {

// The entry windows of the machines that record an order's cards or sheets and the time they took, and move
// no stock: they add no line to the order.

/// `stkorvavysgsm` "GSM výsek": the GSM cards punched out and those destroyed by the punching.
class stkorvavysgsm : public stkorvabase {
public:
    explicit stkorvavysgsm(const EntryCall& call);

private:
    Layout entries() override;
    void nuluj() override;
    void plndata() override;
    bool uloz() override;

    CountRows counts_;
};

/// `stkorval509` "Linka 509": a run of the line, its good and destroyed cards, and which of its three
/// operations the run did, which the code of its good cards carries.
class stkorval509 : public stkorvabase {
public:
    explicit stkorval509(const EntryCall& call);

    /// "P9-KART" and a letter of each operation: "T" thermo print, "T" overlay, "P" stripe coding, else "0".
    static QString goodCardsCode(bool thermoPrint, bool overlay, bool stripeCoding);

private:
    Layout entries() override;
    void nuluj() override;
    void plndata() override;
    bool uloz() override;

    CountRows counts_;
    bool tp1_ = false, tpcmyk_ = false, kodmp_ = false;
};

/// The making of a printing screen or of films: whether it was an old or a new one, and the times. The two
/// windows differ only in their caption and the prefix of their codes.
class ScreenMaking : public TimedStep {
public:
    /// `typ`: neither chosen, "Staré", "Nové".
    enum Kind { None = 0, Old = 1, New = 2 };

protected:
    ScreenMaking(const EntryCall& call, const QString& caption, const QString& prefix)
        : TimedStep(call, caption, prefix) {}

private:
    Layout entries() override;
    void nuluj() override;
    void plndata() override;
    bool uloz() override;

    /// What was made is the choice of `typ`; the minutes are the timed step's.
    int typ_ = Old;
};

/// `stkorvavyrsita` "Výroba síta".
class stkorvavyrsita : public ScreenMaking {
public:
    explicit stkorvavyrsita(const EntryCall& call) : ScreenMaking(call, "Výroba síta", "MS") {}
};

/// `stkorvavyrfilmu` "Výroba filmů".
class stkorvavyrfilmu : public ScreenMaking {
public:
    explicit stkorvavyrfilmu(const EntryCall& call) : ScreenMaking(call, "Výroba filmů", "MF") {}
};

/// `stkorvamraz`: the sheets of an order put into the freezer or taken out of it, with the total of the
/// direction chosen.
class stkorvamraz : public stkorvabase {
public:
    /// `typ`.
    enum Direction { In = 1, Out = 2 };

    explicit stkorvamraz(const EntryCall& call);

private:
    Layout entries() override;
    void nuluj() override;
    void plndata() override;
    bool uloz() override;

    QString code() const;

    Decimal sit0_, sit1_;
    int typ_ = In;
};

} // namespace tavelorn
