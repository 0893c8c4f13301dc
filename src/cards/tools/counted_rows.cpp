/*
 * Carries a count between its two forms: countedRows turns items into a scratch table that a grid
 * can edit, and countedItems reads the table back once the user has typed. Both use the names in
 * listed, which must match the table's field definitions.
 */
#include "cards/tools/counted_rows.h"

#include "platform/tables/database.h"

namespace tavelorn {
namespace {

namespace listed {
constexpr Field<QString> kod{"KOD"};
constexpr Field<QString> popis{"POPIS"};
constexpr Field<Decimal> stav{"STAV"};
constexpr Field<Decimal> skut{"SKUT"};
constexpr Field<Decimal> pock{"POCK"};
} // namespace listed

} // namespace

Cursor countedRows(const CountedList& items) {
    Cursor rows = makeScratchTable({FieldDefinition::parse("KOD", "C 15"), FieldDefinition::parse("POPIS", "C 50"),
                                    FieldDefinition::parse("STAV", "N 12,3"), FieldDefinition::parse("SKUT", "N 12,3"),
                                    FieldDefinition::parse("POCK", "N 12,0")},
                                   {{.name = "KOD", .key = "KOD"}});
    rows.orderBy("KOD");
    // SKUT starts at 0 whatever the books hold, so an untouched row means that nothing was found.
    for (const CountedItem& item : items)
        rows.insert({{listed::kod, item.code},
                     {listed::popis, item.description},
                     {listed::stav, item.book},
                     {listed::skut, Decimal()}});
    rows.top();
    return rows;
}

CountedList countedItems(const Cursor& rows) {
    CountedList items;
    // The rows are read through a clone, as the cursor passed in is const and may be the one a
    // grid is showing.
    for (const Record& row : rows.clone().all())
        items.push_back({row[listed::kod].trimmed(), row[listed::popis].trimmed(), row[listed::stav],
                         row[listed::skut], row[listed::pock]});
    return items;
}

std::vector<GridColumn> countedColumns() {
    return {
        column("Kód", listed::kod).width(15),
        column("Popis", listed::popis).width(36).stretched(),
        column("Stav", listed::stav).width(12),
        column("Skutečnost", listed::skut).width(12).editable(),
    };
}

} // namespace tavelorn
