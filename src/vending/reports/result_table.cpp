/*
 * Builds a scratch table from pairs of field name and type text and puts it into the shared work
 * areas under its alias. Both openers close that alias before adding the new table; they differ in
 * what is selected on return.
 */
#include "vending/reports/result_table.h"

#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"

namespace tavelorn {
namespace {

Cursor made(const std::vector<std::pair<QString, QString>>& fields, std::vector<TagDefinition> tags) {
    std::vector<FieldDefinition> definitions;
    for (const auto& [name, type] : fields)
        definitions.push_back(FieldDefinition::parse(name, type));
    return makeScratchTable(std::move(definitions), std::move(tags));
}

} // namespace

Cursor& openRouteResult(const QString& alias, const std::vector<std::pair<QString, QString>>& fields,
                        std::vector<TagDefinition> tags) {
    workAreas::close(alias);
    Cursor& result = workAreas::add(alias, made(fields, std::move(tags)));
    workAreas::select(alias);
    return result;
}

void openEmptyRouteResult(const QString& alias, const std::vector<std::pair<QString, QString>>& fields,
                          std::vector<TagDefinition> tags) {
    // Read before the areas change and restored last. If the caller stood on this same alias, the
    // new empty table becomes the selected one.
    const QString caller = workAreas::selected();
    workAreas::close(alias);
    workAreas::add(alias, made(fields, std::move(tags)));
    if (!caller.isEmpty())
        workAreas::select(caller);
}

} // namespace tavelorn
