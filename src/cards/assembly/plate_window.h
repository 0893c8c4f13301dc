#pragma once

#include "cards/entry/entry_window.h"

namespace tavelorn {

/// `stkorvaofset` "Spořeba v rámci montáže": the offset printing plates that the assembly of an order used,
/// good ones for the front and the back and the spoiled ones, with the times. It issues the plates from the
/// assembly's stock, never more than is free there, and books the processing time as overhead.
class stkorvaofset : public stkorvabase {
public:
    explicit stkorvaofset(const EntryCall& call);

private:
    struct Plate {
        QString code, description;
        Decimal good, total;
    };

    Layout entries() override;
    void nuluj() override;
    void plndata() override;
    bool uloz() override;
    void opened() override;

    Row plateRow(const char* caption, const char* name, Plate& plate);
    /// The plates that each side's line issues: the spoiled ones go on the front's line, or on the back's
    /// when the front has none.
    Decimal frontIssue() const;
    Decimal backIssue() const;
    /// A line of so many plates is refused, with the message, when the assembly has not so many free.
    Verdict freeCheck(const Plate& plate, const Decimal& issued) const;
    Verdict plateCheck(const char* name, const Plate& plate, const Decimal& issued) const;

    Plate kovol_, kovor_;
    Decimal podp_, podp1_, rezie0_, rezie1_, pripr_, pripr1_;
};

} // namespace tavelorn
