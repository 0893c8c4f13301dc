/*
 * Runs a DocumentCheck on the documents of the tested units, either at once through
 * examineDocuments or at the end of the run through settleDocument. Both ways hand the check a
 * cursor that stands on the document's header, in the table that headersOf picks. The remaining
 * functions tell units apart by their module row, build the code that document numbers begin with,
 * and filter or compare rows for the checks.
 */
#include "consistency/documents.h"

#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/uccpri.h"
#include "handles/uckohb.h"

namespace tavelorn::consistency {

void examineDocuments(Inspection& run, const DocumentCheck& check, const QString& notice) {
    std::vector<Unit> units = run.units();
    std::erase_if(units,
                  [&](const Unit& unit) { return !check.appliesTo(unit) || !unit.has(sypohb::table); });

    // Units can share a header table, so sizes are kept by table name: two units on one table of
    // 500 rows add 500 to the progress total, not 1000.
    std::map<QString, int> tableSizes;
    for (const Unit& unit : units)
        tableSizes[unit.tableName(sypohb::table)] = unit.open(sypohb::table).rowCount();
    int documents = 0;
    for (const auto& [table, size] : tableSizes)
        documents += size;
    run.progress().start(notice, documents);

    for (const Unit& unit : units) {
        run.progress().setText(notice + codeOf(unit));
        Cursor header = headersOf(unit);
        for ([[maybe_unused]] const Record& row : header.startingWith(Prefix{codeOf(unit)})) {
            run.examine([&] { check.check(run, unit, header); });
            run.progress().advance();
        }
    }
}

void settleDocument(Inspection& run, const DocumentCheck& check, const DocumentNumber& document) {
    if (document.isEmpty())
        return;
    // The key names both the check and the document, so one document can wait once under each
    // check. The document is copied because the work runs after the caller has returned; the run
    // and the check are held by reference and must live until finish().
    run.settle(check.subject + (" dokladu " + document.text()), [&run, check, document] {
        // The unit is found from the number, since an open item may belong to another unit than
        // the line that named it.
        const std::optional<Unit> unit = Unit::of(run.firm(), document);
        if (!unit || !check.appliesTo(*unit))
            return;
        if (Cursor header = headersOf(*unit); header.seek(document))
            check.check(run, *unit, header);
    });
}

Cursor headersOf(const Unit& unit) {
    const bool travelOrders = unit.moduleRow()[symods::soubor] == uccpri::table.text();
    return unit.open(travelOrders && unit.has(uccpri::table) ? uccpri::table : sypohb::table, "doklad");
}

QString codeOf(const Unit& unit) {
    return padded(unit.module(), 2) + padded(unit.number(), 2);
}

bool isProduction(const Unit& unit) {
    return unit.moduleRow()[symods::typm] == "V";
}

bool keepsOpenItems(const Unit& unit) {
    return !unit.moduleRow()[symods::kod].isEmpty() && unit.moduleRow()[symods::typm] != "H";
}

Cursor liveRows(const Unit& unit, TableStem table, const QString& tag) {
    Cursor rows = unit.open(table, tag);
    rows.setTest([](const Record& row) { return !row[uckohb::zruseno]; });
    return rows;
}

bool holds(const Record& row, const Changes& values) {
    // With no values to compare, the answer is true.
    return std::ranges::all_of(values, [&](const Change& one) { return row.value(one.field) == one.value; });
}

} // namespace tavelorn::consistency
