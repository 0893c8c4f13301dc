#pragma once

#include "cards/counting/count_rows.h"
#include "cards/entry/entry_window.h"

namespace tavelorn {

/// The codes under which a finishing operation of print products records its pieces and times.
struct PolygraphyCodes {
    QString pieces;
    QString nonconforming;
    /// Its DOBA and PRIPR rows where the table has no time columns.
    Operation times;
    /// The operation whose rows carry the minutes where the table has time columns.
    Operation timed;
};

/// The pieces processed and those not conforming, with the processing and preparation time, of a finishing
/// operation of print products. It moves no stock and adds no line to the order.
class PolygraphyEntry : public stkorvabase {
protected:
    PolygraphyEntry(const EntryCall& call, const QString& caption, PolygraphyCodes codes);

    Layout entries() override;
    void nuluj() override;
    void plndata() override;

    /// Records the save's measures, in their order, with the minutes.
    bool record(std::vector<Measure> measures);
    /// What stands above the entries, such as the kind of cut.
    virtual Layout options() { return {}; }
    virtual QString totalsCaption() const = 0;

    const PolygraphyCodes& codes() const { return codes_; }
    const Decimal& pieces() const { return counts_.entered(codes_.pieces); }
    const Decimal& nonconforming() const { return counts_.entered(codes_.nonconforming); }

private:
    PolygraphyCodes codes_;
    /// Each count under its whole code.
    CountRows counts_;
};

/// `stkorvapoly1`: sewing, folding, gluing or completion, one class for the four operations, whose type is
/// the prefix of its codes ("SKLA-KS", "SKLA-ODP").
class stkorvapoly1 : public PolygraphyEntry {
public:
    stkorvapoly1(const EntryCall& call, const QString& polytyp);

    /// The caption of an operation type; empty for a type that is none of the four.
    static QString captionOf(const QString& polytyp);

private:
    bool uloz() override;
    QString totalsCaption() const override { return "Zpracováno"; }
};

/// `stkorvapoly2` "Polygrafie - Řezání": the cutting, with the kind of cut, which it records with every save.
class stkorvapoly2 : public PolygraphyEntry {
public:
    explicit stkorvapoly2(const EntryCall& call);

private:
    Layout options() override;
    bool uloz() override;
    QString totalsCaption() const override { return "Již zpracováno"; }

    /// 1 to the print format, 2 to a format for further work, 3 to the final format; kept across orders.
    int typ_ = 1;
};

} // namespace tavelorn
