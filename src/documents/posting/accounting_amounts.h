#pragma once

#include "platform/forms/controls/text_box.h"
#include "ui/combos/novecombo.h"

namespace tavelorn {

// The fields that the posting window adds to a line whose account keeps a record beside the amount. Their
// mode (`rezim`) is the account's kind: "PH" a VAT line, whose amount is the VAT of a base; "DK" a line of a
// base whose VAT goes on a second line; "SP" fuel, with a vehicle and a quantity. Whichever of a VAT code, a
// base or VAT, and a total the user changes, the other two follow, and so does the line's amount.

/// The VAT code (`odkazc` in mode PH, `dphkod` in mode DK). Delete empties it, which counts as no VAT.
class ucmcodkazc : public Fluent<ucmcodkazc, maincombo> {
public:
    ucmcodkazc();
    ucmcodkazc& rezim(const QString& mode) { return rezim_ = mode, *this; }

private:
    Verdict check() override;
    QString rezim_ = "PH";
};

/// The base (PH), the VAT (DK) or the fuel quantity (SP).
class uctbodkazn : public Fluent<uctbodkazn, TextBox> {
public:
    uctbodkazn();
    uctbodkazn& rezim(const QString& mode) { return rezim_ = mode, *this; }

private:
    bool mayEnter() override;
    Verdict check() override;
    QString rezim_ = "PH";
};

/// The total with VAT; leaving it unchanged recomputes nothing.
class uctbcelkcena : public Fluent<uctbcelkcena, TextBox> {
public:
    uctbcelkcena();
    uctbcelkcena& rezim(const QString& mode) { return rezim_ = mode, *this; }

private:
    void onEnter() override;
    Verdict check() override;
    QString rezim_ = "PH";
    Value puvodni_;
};

/// An account number with a list of the accounts that begin with what was typed and pass `dbfiltr`; an
/// account that is not there opens the list. `polevalid` runs for the account accepted.
class maincont : public Fluent<maincont, novecombo> {
public:
    maincont();
    maincont& polevalid(std::function<Verdict()> hook) { return polevalid_ = std::move(hook), *this; }

private:
    Verdict check() override;
    std::function<Verdict()> polevalid_;
};

} // namespace tavelorn
