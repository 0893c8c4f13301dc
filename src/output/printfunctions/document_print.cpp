#include "output/printfunctions/document_print.h"

#include "core/open_tables.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "platform/report/run.h"

namespace tavelorn {
namespace {

struct ItemTable {
    const char* type;
    TableStem table;
    const char* tag;
};

constexpr ItemTable itemTables[]{
    {"UCHB", skuchb::table, "cislouc"},
    {"PZHB", skpzhb::table, "cislopz"},
    {"ZBHB", skzbhb::table, "cislozb"},
};

} // namespace

report::Document printDocument(const Unit& unit, const DocumentNumber& document, const QString& layoutPath) {
    const QString alias = uniqueName();
    OpenF header{alias, unit.open(sypohb::table, "doklad")};
    if (!header->seek(document))
        return {};
    header->setRange({KeyPiece(document)});

    const QString type = unit.moduleRow()[symods::skltyp].trimmed().toUpper();
    std::optional<OpenF> items;
    for (const ItemTable& each : itemTables) {
        if (type == each.type) {
            items.emplace("tisk" + type.toLower(), unit.open(each.table, each.tag));
            workAreas::relate(alias, {.child = "tisk" + type.toLower(), .key = "doklad", .oneToMany = true});
        }
    }
    const Selection selection(alias);
    return report::renderFile(layoutPath);
}

} // namespace tavelorn
