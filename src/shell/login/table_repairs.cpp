/*
 * Brings a firm's tables up to the fields and index keys listed here. Each entry is applied to a
 * copy of the table's definition, and the table is altered only when that copy differs from the
 * present one. A table that already conforms therefore needs no lock.
 */
#include "shell/login/table_repairs.h"

#include "platform/tables/database.h"
#include "platform/tables/lock.h"

namespace tavelorn {
namespace {

struct Repair {
    QString table;
    /// They are added when the first of them is missing.
    std::vector<FieldDefinition> fields;
    std::optional<TagDefinition> tag;
};

std::vector<Repair> repairs() {
    using enum FieldType;
    const QString ledgerKey = R"(DOKLAD+PRICINA+UCETNO+IIF(LEFT(SALDO,2)="RP",SPACE(12),SALDO)+)"
                              R"(IIF(UCSTR,"T","F")+ODKAZC+STREDISKO+PROJEKT)";
    // UCTYPE01 has two entries because only the first field of an entry is tested: in a shared
    // entry, a table with NEDANOVY but without DOPLNTYP would be passed over.
    return {
        {"OBKONT01", {}, TagDefinition{"PARTNER", "PRNO+PRKOD+TYP+KONTAKT"}},
        {"OBPRTN01", {{"DCGN", Number, 6, 3}, {"DPHTYP", Text, 1}}, {}},
        {"SKPKOD01", {}, TagDefinition{"KOD", "KOD+PRKOD+PKOD"}},
        {"UCKOHB01", {}, TagDefinition{"DOKLAD", ledgerKey}},
        {"UCTYPE01", {{"NEDANOVY", Integer, 1}}, {}},
        {"UCTYPE01", {{"DOPLNTYP", Text, 1}}, {}},
        {"UCVDPH01", {{"ROCKOD", Text, 5}}, {}},
    };
}

TableDefinition repaired(TableDefinition table, const Repair& repair) {
    const auto lacks = [&](const FieldDefinition& field) {
        return std::ranges::count(table.fields, field.name, &FieldDefinition::name) == 0;
    };
    if (!repair.fields.empty() && lacks(repair.fields.front()))
        std::ranges::copy_if(repair.fields, std::back_inserter(table.fields), lacks);

    // The present key is compared in upper case and without blanks, so "kod + prkod + pkod" counts
    // as equal to the listed KOD key and is left alone. Keys in the list must be written in that
    // same form to match.
    if (repair.tag) {
        const auto tag = std::ranges::find(table.tags, repair.tag->name, &TagDefinition::name);
        if (tag == table.tags.end())
            table.tags.push_back(*repair.tag);
        else if (upper(tag->key).remove(u' ') != repair.tag->key)
            tag->key = repair.tag->key;
    }
    return table;
}

} // namespace

void repairOlderTables(Database& firm) {
    for (const Repair& repair : repairs()) {
        if (!firm.has(repair.table))
            continue;
        // The definition is read anew for each entry, so the second one for UCTYPE01 builds on
        // what the first has added.
        const TableDefinition present = firm.definition(repair.table);
        const TableDefinition wanted = repaired(present, repair);
        if (wanted == present)
            continue;
        if (const Lock exclusive = Lock::database(firm))
            firm.alter(wanted);
    }
}

} // namespace tavelorn
