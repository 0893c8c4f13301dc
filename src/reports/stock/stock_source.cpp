/*
 * Gives the stock reports the current unit, formula variables by name, scratch tables built from
 * name and type pairs, and a lookup that remembers its answers.
 */
#include "reports/stock/stock_source.h"

#include "platform/formula/variables.h"
#include "platform/tables/database.h"

namespace tavelorn {

Unit stockUnit() {
    return Unit::current();
}

std::optional<Value> criterion(const QString& name) {
    return variables::find(name);
}

Cursor resultOf(const std::vector<std::pair<QString, QString>>& fields, std::vector<TagDefinition> tags) {
    std::vector<FieldDefinition> definitions;
    definitions.reserve(fields.size());
    for (const auto& [name, type] : fields)
        definitions.push_back(FieldDefinition::parse(name, type));
    return makeScratchTable(std::move(definitions), std::move(tags));
}

const Record* KeyedRows::find(const QString& key) {
    // A failed seek leaves the entry empty, so a missing key is not sought again either. The
    // returned pointer outlives later calls, because map nodes do not move.
    auto [place, isNew] = found_.try_emplace(key);
    if (isNew && table_.seekKey({key}))
        place->second = table_.record();
    return place->second ? &*place->second : nullptr;
}

} // namespace tavelorn
