/*
 * Decides whether a received row may be written: a row that names a document goes by the rights of
 * that document's unit, with the answer remembered under its number, and other rows go by the
 * rights of their code list.
 */
#include "exchange/codelists/row_rights.h"

#include "codelists/lists/code_table.h"
#include "core/access/rights.h"
#include "core/context/unit.h"
#include "documents/saving/item_kind.h"

namespace tavelorn {

QString documentOfRow(const Record& row) {
    for (const char* field : {"DOKLAD", "CISLOPZ", "CISLOUC", "CISLOZB"}) {
        if (row.has(field) && !row.value(field).text().trimmed().isEmpty())
            return row.value(field).text().left(DocumentNumber::width).trimmed().toUpper();
    }
    return {};
}

bool ReceivedRowRights::allow(const Cursor& table, const Record& received, bool present, bool deleting) {
    if (const QString document = documentOfRow(received); !document.isEmpty()) {
        if (const auto known = documents_.find(document); known != documents_.end())
            return known->second;
        const DocumentNumber number(document);
        const std::optional<Unit> unit = Unit::of(firm_, number);
        // A number that leads to no unit is remembered as refused.
        return documents_[document] = unit && mayStore(placeOf(*unit), openHeaders(*unit).seek(number));
    }
    // Deleting a row that is not stored changes nothing.
    if (deleting)
        return !present || mayDeleteListRow(table);
    return mayStoreListRow(table, present);
}

} // namespace tavelorn
