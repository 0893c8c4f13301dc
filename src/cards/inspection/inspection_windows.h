#pragma once

#include "cards/counting/count_rows.h"
#include "cards/entry/entry_window.h"

namespace tavelorn {

/// An entry window for one appearance of an order's cards, `urovenzprac`: a new order clears and fills
/// its entries with the appearance, and a change of the appearance alone fills them again keeping it.
class AppearanceEntry : public stkorvabase {
protected:
    using stkorvabase::stkorvabase;

    /// Empties the entries, and the appearance unless it is kept.
    virtual void clear(bool keepsAppearance) = 0;
    /// The entries as the order has recorded them at the appearance, emptied first.
    virtual void fill(bool keepsAppearance) = 0;

    QString urovenzprac_;

private:
    void nuluj() override { clear(false); }
    void plndata() override { fill(false); }
};

/// `stkorvainsp` "Inspekční linka": a pass of an order over the inspection line, its good and nonconforming
/// cards and the times, for one appearance of the cards, beside what the order has recorded at that level.
class stkorvainsp : public AppearanceEntry {
public:
    explicit stkorvainsp(const EntryCall& call);

private:
    Layout entries() override;
    bool uloz() override;

    /// Empties the entries, the totals and the shift, and the appearance unless it is kept.
    void clear(bool keepsAppearance) override;
    void fill(bool keepsAppearance) override;
    Operation operation() const;

    CountRows counts_;
};

/// `stkorvakkart` "Třídění karet": the cards of an order sorted into grade I and waste, by hand or on the
/// inspection line, first or again out of the waste, for one appearance of the cards. With a task recipient,
/// a save checks the cards sorted by hand against the cards punched out.
class stkorvakkart : public AppearanceEntry {
public:
    explicit stkorvakkart(const EntryCall& call);

private:
    Layout entries() override;
    bool uloz() override;

    void clear(bool keepsAppearance) override;
    void fill(bool keepsAppearance) override;
    QString level() const;
    bool takesFromWaste() const;
    Verdict gradeOneChecked();
    Verdict wasteChecked();
    void checkAgainstPunching();

    Decimal k10_, k11_, ko0_, ko1_, rezie0_, rezie1_, pripr_, pripr1_;
    int trid_ = 1;
};

/// `stkorvavystkpers` "Výstupní kontrola personalizace": what the personalisation of an order's cards has
/// recorded, the data and the mailing, as a list to read; for a collective product, that of every order of
/// its project. It writes nothing.
class stkorvavystkpers : public stkorvabase {
public:
    explicit stkorvavystkpers(const EntryCall& call);

    /// The list of the order's personalisation records, a line each, every line ended by CR LF.
    static QString personalisationList(const Unit& unit, const Record& header);

private:
    Layout entries() override;
    void nuluj() override { vysledek_.clear(); }
    void plndata() override;
    bool uloz() override { return false; }

    QString vysledek_;
};

} // namespace tavelorn
