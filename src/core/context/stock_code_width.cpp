#include "core/context/stock_code_width.h"

#include "platform/tables/database.h"
#include "platform/values/error.h"

#include <algorithm>

namespace tavelorn {
namespace {

// Codes of items in the item lists, the stock and its layers, documents' items and heads, components, sets,
// price lists and the work items that settings name.
const QStringList codeNames{"KOD",    "KODSEST", "KOMPKOD", "ZKOD",    "KOMP",
                            "RELKOD", "PREFKOD", "VYKOD",   "ZAOKRKOD"};
// The key of the code-list row that a property value belongs to: an item's code for the items' values.
const QString propertyValues = "SYPRES";
// The codes of the exports' settings and of the stored value lists.
const QStringList ownCodes{"SYEIST", "SYPOLE"};

} // namespace

bool keepsStockCodes(const QString& table) {
    return !ownCodes.contains(table.left(6).toUpper());
}

bool isStockCodeName(const QString& name) {
    return codeNames.contains(name.trimmed().toUpper());
}

bool isStockCodeField(const QString& table, const FieldDefinition& field) {
    const bool propertyKey =
        table.left(6).toUpper() == propertyValues && field.name.trimmed().toUpper() == u"KLIC";
    return field.type == FieldType::Text && field.width >= shippedCodeWidth &&
           ((isStockCodeName(field.name) && keepsStockCodes(table)) || propertyKey);
}

TableDefinition withCodeWidth(TableDefinition table, int width) {
    for (FieldDefinition& field : table.fields) {
        if (isStockCodeField(table.name, field))
            field.width = std::max(field.width, width);
    }
    return table;
}

int exchangedWidth(const QString& table, const FieldDefinition& field) {
    return isStockCodeField(table, field) ? std::min(field.width, shippedCodeWidth) : field.width;
}

void refuseUnexchangeable(const QString& field, const QString& code, int width) {
    const QString text = code.trimmed();
    if (text.size() > width)
        throw Error(
            QString("Kód %1 v poli %2 má %3 znaků, výměnný soubor jich pro něj má jen %4. Kód se nezkracuje, "
                    "soubor nebyl vytvořen.")
                .arg(text, field.trimmed().toUpper())
                .arg(text.size())
                .arg(width));
}

void refuseUnexchangeable(const QString& table, const FieldDefinition& field, const Value& value) {
    if (isStockCodeField(table, field) && value.is(ValueType::Text))
        refuseUnexchangeable(field.name, value.text(), exchangedWidth(table, field));
}

int codeWidthOf(Database& firm) {
    int width = shippedCodeWidth;
    for (const QString& list : firm.tables("SKCISL??.DBF")) {
        for (const FieldDefinition& field : firm.definition(list).fields) {
            if (field.name == u"KOD")
                width = std::max(width, field.width);
        }
    }
    return width;
}

} // namespace tavelorn
