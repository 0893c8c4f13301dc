#pragma once

#include "platform/tables/cursor.h"

namespace tavelorn {

/// An empty working copy: a private table with the fields and tags of `source`, where rows are edited until
/// they are saved. It ends with its last cursor; `order` is the tag that this one follows.
Cursor MkDoc(const Cursor& source, const Order& order = {});

/// A working copy of the rows whose key in `tag` has these leading pieces, whatever the source's filter
/// hides.
///     Cursor items = MkDoc(unit.open(skuchb::table), "cislouc", {doklad});
/// It is ordered by that tag.
Cursor MkDoc(const Cursor& source, const QString& tag, const KeyPieces& key);

/// The tags of a table for a copy of it, where provisional keys may repeat.
std::vector<TagDefinition> tagsForCopy(const Cursor& source);

} // namespace tavelorn
