#pragma once

#include "core/context/unit.h"
#include "platform/tables/cursor.h"

#include <QString>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace tavelorn {

// What the stock report generators share: the tables of the session's sets, the criterion variables of the
// report generator, and results of their own fields.

/// The unit of the session's present sets, as the report generator put them for its report.
Unit stockUnit();

/// A criterion variable of the report generator that exists, whatever its value.
std::optional<Value> criterion(const QString& name);

/// A result of these fields, with their types as data/tables writes them: {{"LOKACE", "C 2"}, ...}.
Cursor resultOf(const std::vector<std::pair<QString, QString>>& fields, std::vector<TagDefinition> tags = {});

/// The rows of a code list found by their key, each read once however often it is asked for.
class KeyedRows {
public:
    explicit KeyedRows(Cursor table) : table_(std::move(table)) {}
    /// The row whose key begins with `key`; none when it is missing.
    const Record* find(const QString& key);

private:
    Cursor table_;
    std::map<QString, std::optional<Record>> found_;
};

} // namespace tavelorn
