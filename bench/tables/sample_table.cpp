/*
 * Builds the stores that the figures are measured on. Each value is computed from the row's
 * position and the row count, so a store of a given size has the same content whenever it is made.
 * withRows creates and fills a store only if its folder is missing, and otherwise just returns it.
 * The fill and the benchmarks both get their keys from document(), which is why a drawn key finds
 * its row.
 */
#include "sample_table.h"

#include "platform/tables/transaction.h"

namespace tavelorn::bench::sample {
namespace {

constexpr int fieldCount = 80;
constexpr int rowsPerTransaction = 20'000;
constexpr Field<QString> lokace("LOKACE"), prkod("PRKOD"), nazev("NAZEV");
constexpr Field<int> nrrec("NRREC");

TableDefinition definition() {
    const auto field = &FieldDefinition::parse;
    std::vector fields{field("CISLOPZ", "C 20"), field("LOKACE", "C 2"), field("KOD", "C 15"),
                       field("PRKOD", "C 10"),   field("NAZEV", "C 40"), field("DATUM", "D"),
                       field("MNOZ", "N 15,3"),  field("NRREC", "I 9")};
    const std::array types{"C 10", "N 14,2", "C 30", "N 12,4", "L", "C 12", "N 14,2", "D"};
    // Fills up to 80 fields, named by their position: the first is POLE8, of type C 10 since 8 % 8
    // is 0, and the last is POLE79, of type D.
    while (fields.size() < fieldCount)
        fields.push_back(field(QString("POLE%1").arg(fields.size()), types[fields.size() % types.size()]));
    return {table,
            fields,
            {{"CISLOPZ", "CISLOPZ", TagKind::Primary},
             {"KOD", "LOKACE+KOD"},
             {"PARTNER", "PRKOD+CISLOPZ"},
             {"NAZEV", "UPPER(NAZEV)"},
             {"DATUM", "DTOS(DATUM)+CISLOPZ"},
             {"NRREC", "NRREC"}}};
}

/// A third of the fields stay blank, as many do in real rows.
Record commonValues(Record row) {
    for (int i = 0; i < fieldCount; ++i) {
        if (i % 3 == 0)
            continue;
        switch (row.structure()[i].valueType()) {
        case ValueType::Text: row.setAt(i, QString("Zboží %1").arg(i)); break;
        case ValueType::Number: row.setAt(i, Decimal::fromScaled(12'345 + i, 2)); break;
        case ValueType::Date: row.setAt(i, Date(2026, 1, 1) + i); break;
        default: row.setAt(i, true);
        }
    }
    return row;
}

// The row count should be a multiple of itemsPerDocument, or the last rows would repeat keys of
// the primary tag.
void fill(Cursor items, int rows) {
    const int documents = rows / itemsPerDocument;
    constexpr std::int64_t shuffler = 7919; // a prime, so that every document comes once
    // One record serves for every row: the loop sets the eight named fields anew, and the POLE
    // fields keep these values throughout.
    Record row = commonValues(items.newRecord());
    for (int first = 0; first < rows; first += rowsPerTransaction) {
        Transaction transaction(items.database(), {.durable = false});
        for (int i = first; i < std::min(rows, first + rowsPerTransaction); ++i) {
            // Twenty rows in a row share a document. With 200,000 rows there are 10,000 documents,
            // and row 45 gives 2 * 7919 % 10,000, document 5838, item 6. No document repeats as
            // long as their number is not a multiple of 7919.
            const auto serial = static_cast<int>(i / itemsPerDocument * shuffler % documents);
            row.set(cislopz, document(serial).itemKey(i % itemsPerDocument + 1))
                .set(lokace, zeroPadded(i % 7, 2))
                .set(kod, QString("A%1").arg(i % 500))
                .set(prkod, QString("P%1").arg(serial % 300))
                .set(nazev, QString("Šroub se šestihrannou hlavou %1").arg(i % 500))
                .set(datum, Date(2026, 1, 1) + static_cast<int>(365LL * i / rows))
                .set(mnoz, i % 100)
                .set(nrrec, i);
            items.insert(row);
        }
        transaction.commit();
    }
}

} // namespace

Database& withRows(int rows) {
    const QString folder = QString("ROWS%1").arg(rows);
    if (!Database::existsAt(folder)) {
        Database& database = Database::createAt(folder);
        database.create(definition());
        fill(database.open(table), rows);
    }
    return Database::at(folder);
}

DocumentNumber document(int number) {
    return {"PZ", "01", number};
}

} // namespace tavelorn::bench::sample
