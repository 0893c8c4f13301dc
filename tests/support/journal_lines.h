#pragma once

#include "core/context/unit.h"
#include "core/writes/write_context.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"

namespace tavelorn {

// Accounting documents and their lines stored as they are, beside the windows and the rules that would
// write them, for tests that start from a posted document.

/// A new accounting document in crowns of the journal, of the day, without lines yet.
inline DocumentNumber newAccountingDocument(const Unit& journal, Date day, const Changes& fields = {}) {
    Record header = openHeaders(journal).newRecord();
    header.set({{sypohb::mena, "Kč"}, {sypohb::phdat, day}});
    header.set(fields);
    return openHeaders(journal).insert(header, WriteContext(journal))[sypohb::doklad];
}

/// A line of the accounting document in crowns, as stored without the posting window; on an open item, its
/// amount is the open item's too.
inline void addJournalLine(const Unit& journal, const DocumentNumber& document, Date day,
                           const QString& cause, const QString& account, bool debit, Decimal amount,
                           const DocumentNumber& openItem = {}) {
    Changes line{{uckohb::doklad, document}, {uckohb::pricina, cause}, {uckohb::ucetno, account},
                 {uckohb::ucstr, debit},     {uckohb::datum, day},     {uckohb::dmena, "Kč"},
                 {uckohb::castka, amount},   {uckohb::dcastka, amount}};
    if (!openItem.isEmpty())
        line.insert(line.end(),
                    {{uckohb::saldo, openItem}, {uckohb::smena, "Kč"}, {uckohb::scastka, amount}});
    journal.open(uckohb::table).insert(line, WriteContext(journal));
}

} // namespace tavelorn
