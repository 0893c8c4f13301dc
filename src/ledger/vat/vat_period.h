#pragma once

#include "core/context/unit.h"

namespace tavelorn {

/// A VAT period: a calendar month, or a calendar quarter for a quarterly payer; both days included.
struct VatPeriod {
    Date from, to;

    bool operator==(const VatPeriod&) const = default;
};

/// The firm's VAT payer kind (`typplatce`): 2 a quarterly payer; any other value is taken as monthly, the
/// kind that the law gives a payer who has not chosen.
inline constexpr int quarterlyPayer = 2;

/// The period of a payer of the kind that holds the day.
VatPeriod vatPeriodOf(Date day, int payerKind);

/// The period that a new settlement of the books takes: the one after the latest period settled into any
/// unit of the module that keeps the books' documents, or, before any, the period that holds the first day
/// of the books. A settlement that was undone no longer counts; one of a period without VAT does.
VatPeriod nextUnsettledPeriod(const Unit& books, const QString& module, int payerKind, Date firstDay);

} // namespace tavelorn
