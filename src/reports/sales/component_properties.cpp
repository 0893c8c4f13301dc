#include "reports/sales/sales.h"

#include "core/context/unit.h"
#include "core/look_ups/code_lists.h"
#include "handles/skvkus.h"
#include "handles/syprop.h"
#include "handles/vkcisl.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/values/array.h"

namespace tavelorn {
namespace {

const QString propertiesName = "_vkprop";
const QString workItemList = "VKCISL";
constexpr int columns = 20;
constexpr int firstProperty = 5;

/// The properties that work items can have, in the order of their definitions, as many as fit.
QStringList workItemProperties(const Unit& unit) {
    QStringList properties;
    for (const Record& definition : unit.open(syprop::table, "vlastnost").startingWith(workItemList)) {
        if (definition[syprop::cisel] == workItemList && properties.size() < columns - firstProperty + 1)
            properties << definition[syprop::vlastn];
    }
    return properties;
}

/// The work components of an item's breakdown with their descriptions and the values of their properties,
/// one row each in the public array `_vkprop`, for a layout that prints them.
bool VRATROZKLPROP(const QString& item) {
    const Unit unit = Unit::current();
    std::vector<Record> breakdown = unit.open(skvkus::table, "kod").startingWith(item).records();
    std::erase_if(breakdown, [&](const Record& row) { return row[skvkus::kod] != item; });
    if (breakdown.empty())
        return true;
    const QStringList properties = workItemProperties(unit);
    Cursor workItems = unit.open(vkcisl::table, "kod");
    std::vector<Value> cells;
    for (const Record& row : breakdown) {
        if (row[skvkus::typ] != "VK")
            continue;
        const QString component = row[skvkus::kompkod];
        std::vector<Value> line(columns, Value(QString()));
        line[0] = Value(component);
        line[1] = Value(workItems.seek(component) ? workItems[vkcisl::popis] : QString());
        for (int at = 0; at < properties.size(); ++at)
            line[firstProperty - 1 + at] =
                Value(VRATCISLPROP(unit, workItemList, component, properties[at], true));
        cells.insert(cells.end(), line.begin(), line.end());
    }
    if (cells.empty())
        cells.assign(columns, Value(QString()));
    variables::publish({propertiesName, Value(Array(std::move(cells), columns))});
    return true;
}

} // namespace

void registerComponentProperties(Registry& names) {
    names.routine("VRATROZKLPROP", &VRATROZKLPROP);
}

} // namespace tavelorn
