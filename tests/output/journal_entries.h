#pragma once

#include "core/context/unit.h"
#include "core/writes/write_context.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"

#include <vector>

namespace tavelorn {

/// One side of a document posted by hand.
struct JournalSide {
    QString account;
    bool debit;
    int amount;
};

/// An accounting document posted by hand on the day, a "Z" line for each side.
inline DocumentNumber postByHand(const Unit& journal, Date day, const std::vector<JournalSide>& sides,
                                 const QString& description = {}) {
    const DocumentNumber document = openHeaders(journal).insert(
        {{sypohb::mena, "Kč"}, {sypohb::phdat, day}, {sypohb::popis, description}},
        WriteContext(journal))[sypohb::doklad];
    for (const JournalSide& side : sides)
        journal.open(uckohb::table)
            .insert({{uckohb::doklad, document},
                     {uckohb::pricina, "Z"},
                     {uckohb::ucetno, side.account},
                     {uckohb::ucstr, side.debit},
                     {uckohb::datum, day},
                     {uckohb::castka, side.amount},
                     {uckohb::dcastka, side.amount}},
                    WriteContext(journal));
    return document;
}

} // namespace tavelorn
