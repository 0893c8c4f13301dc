#pragma once

#include "core/context/unit.h"
#include "core/writes/row_writes.h"
#include "documents/posting/document_postings.h"
#include "documents/saving/item_kind.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"

namespace tavelorn {

/// A receipt of the unit in crowns on its own account, stored with its header posting as a statement's save
/// leaves it; `fields` add to it or change it.
inline DocumentNumber storedBankLine(const Unit& bank, Date day, Decimal amount, const Changes& fields = {}) {
    Record header = openHeaders(bank).newRecord();
    header.set({{sypohb::mena, "Kč"},
                {sypohb::ucetno, bank.row()[syjedn::ucetno]},
                {sypohb::ucstr, true},
                {sypohb::vystdat, day},
                {sypohb::phdat, day},
                {sypohb::devcastka, amount},
                {sypohb::castka, amount}});
    header.set(fields);
    const DocumentNumber number = openHeaders(bank).insert(header, WriteContext(bank))[sypohb::doklad];
    KontujHlav(bank, number);
    return number;
}

} // namespace tavelorn
