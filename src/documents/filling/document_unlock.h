#pragma once

#include "platform/values/document_number.h"

namespace tavelorn {

class Database;

/// What became of an administrator's unlock of a document.
enum class Unlocked {
    Done,
    NoModule,   ///< SYSTEM 2
    NoUnit,     ///< SYSTEM 4
    NoDocument, ///< SYMODS 1
};

/// Clears the edit lock of a document, whether or not the login that holds it still lives.
Unlocked unlockDocument(Database& firm, const DocumentNumber& document);

/// The administrator's unlock of a document left locked by an editor: the user picks the document, and is
/// told what became of it.
void ODEMKNIDOKLAD();

} // namespace tavelorn
