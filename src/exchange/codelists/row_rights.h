#pragma once

#include "platform/tables/cursor.h"

#include <map>

namespace tavelorn {

class Database;

/// Whether the user may write a received row as the windows would let them: a row of a document by the
/// rights of the document's unit, to change a document that was stored before or to add a new one; any other
/// row by those of its code list, to add, change or delete it. A document is judged as it stood when this
/// first met it, so that its header and items go together.
class ReceivedRowRights {
public:
    explicit ReceivedRowRights(Database& firm) : firm_(firm) {}

    /// `table` stands on the stored row when `present`.
    bool allow(const Cursor& table, const Record& received, bool present, bool deleting = false);

private:
    Database& firm_;
    std::map<QString, bool> documents_;
};

/// The document that a row belongs to, by the first of its fields that holds one; empty for a code list's.
QString documentOfRow(const Record& row);

} // namespace tavelorn
