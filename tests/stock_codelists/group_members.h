#pragma once

#include "handles/skvkus.h"
#include "platform/tables/cursor.h"

namespace tavelorn {

/// Makes `item` a member of `group` (the tree's top when empty) in the group table, once, possibly cancelled.
inline void addMember(Cursor& members, const QString& group, const QString& item, bool cancelled = false) {
    members.insert({{skvkus::kod, group},
                    {skvkus::typ, "SK"},
                    {skvkus::kompkod, item},
                    {skvkus::mnoz, 1},
                    {skvkus::zruseno, cancelled}});
}

} // namespace tavelorn
