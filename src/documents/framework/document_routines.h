#pragma once

#include "documents/framework/edited_document.h"

#include <functional>

namespace tavelorn {

// The routines of the document logic that a save or a new document calls by name (KONTRDPH, KONTRSC,
// PLNUCDOKL and the others) take the document itself, so that they run without a window too. Their folders
// register them from their registerX():
//
//     registerDocumentRoutine("KONTRDPH", [](EditedDocument& document) { return KONTRDPH(document); });
//
// A check answers as a check does (0, ULOZENI + number, or negative when it has told the user); a filler
// answers 0.

using DocumentRoutine = std::function<int(EditedDocument&)>;

void registerDocumentRoutine(const QString& name, DocumentRoutine routine);
/// Registered here, or as a routine of the registry, which then gets the document's window name.
bool hasDocumentRoutine(const QString& name);
/// Runs it; 0 when this version has no routine of that name.
int runDocumentRoutine(const QString& name, EditedDocument& document);

} // namespace tavelorn
