#pragma once

#include "handles/skcisl.h"
#include "handles/skvkus.h"
#include "support/bookkeeper.h"

#include <tuple>

namespace tavelorn {

/// The set S1, made of two K1, one K2 and one piece of the work item `work`, with its card; K1 and K2 are the
/// caller's to add.
inline void addSetOfTwo(Bookkeeper& books, const QString& work) {
    books.addItem("S1", {{skcisl::rozklad, true}});
    Cursor breakdown = books.unit("SK").open(skvkus::table);
    for (const auto& [type, code, quantity] :
         {std::tuple{"SK", QString("K1"), 2}, std::tuple{"SK", QString("K2"), 1}, std::tuple{"VK", work, 1}})
        breakdown.insert(
            {{skvkus::kod, "S1"}, {skvkus::typ, type}, {skvkus::kompkod, code}, {skvkus::mnoz, quantity}});
}

} // namespace tavelorn
