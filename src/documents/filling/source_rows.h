#pragma once

#include "core/context/unit.h"

#include <map>
#include <set>

namespace tavelorn {

/// The rows of one table that hang on the items of source documents (serial numbers, components, layers,
/// deliveries), by a tag that begins with the item's key. A filler asks for every item of a document in turn:
/// each document's range is read in one go, at the first item asked for, and its other items are answered
/// from what was read. Rows that others write meanwhile are not seen, as a filler that had read on would not
/// see them; the save checks what it relies on again.
class SourceRows {
public:
    /// `key` is the field that the tag begins with, which holds the item's key.
    SourceRows(const Unit& unit, TableStem table, const QString& tag, Field<QString> key);

    /// The rows whose `key` is the item's, in the tag's order.
    const std::vector<Record>& of(const QString& itemKey);

private:
    Cursor rows_;
    Field<QString> key_;
    std::set<QString> documentsRead_;
    std::map<QString, std::vector<Record>> byItem_;
    const std::vector<Record> none_;
};

} // namespace tavelorn
