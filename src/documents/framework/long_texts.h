#pragma once

#include "documents/framework/edited_document.h"
#include "platform/formula/script_object.h"

#include <functional>

namespace tavelorn {

// A document's long texts stand in SYDESC, a block of rows per letter: "A" fills desc1 to desc5, blank
// desc6 to desc10, "B" desc11 to desc15, "C" desc16 to desc20. A block is kept one row per text (split), the
// position in the row's second character, or as one text cut into rows of 200 characters (the right
// DETPOPBLOK, not split).

/// How a block is stored; derived from the texts or the rows when not given. Whole keeps it as one text
/// whatever DETPOPBLOK says, for a block whose text may outgrow a row.
enum class TextStorage { Derived, Whole, Split };

/// The stored rows of a document's block of texts, in the order of their position character.
std::vector<Record> blockRows(const Unit& unit, const DocumentNumber& number, const QString& block);

/// Reads a block into desc[start] onward (`nactidesc`); `count` further texts at most. A new document without
/// rows of the block keeps what it has, unless the unit has a default file for it, whose text it gets. The
/// block is that of another document of the same text table, `from`, when it is given.
void nactidesc(EditedDocument& document, const QString& block, int start = 1, int count = 4,
               TextStorage storage = TextStorage::Derived, const DocumentNumber& from = {});

/// Stores a block from desc[start] onward (`ulozdesc`), rewriting the rows that are there.
void ulozdesc(EditedDocument& document, const QString& block, int start = 1, int count = 4,
              TextStorage storage = TextStorage::Derived);

/// Stores a block from desc[start] onward as `ulozdesc` does, but with its filled texts closed up: they go
/// to the block's rows in key order numbered on from the first, an emptied text deletes its row, and the rows
/// beyond what the texts reach are left as they are.
void ulozdescClosedUp(EditedDocument& document, const QString& block, int start = 1, int count = 4);

/// The long texts that a document window shows: desc1 to desc20, and desc20 to desc37 of a product
/// specification.
constexpr int exposedLongTexts = 37;

/// Gives a window the members desc1 to desc37 over the long texts of the document it edits, which the
/// descriptions windows of its set read and write; they are empty while `document` gives none or has fewer.
void exposeLongTexts(ScriptObject& window, std::function<EditedDocument*()> document);

/// The default text file of a block for new documents of a unit: module + unit + PRACE, STZAR, POPIS or INFO.
QString defaultTextFile(const Unit& unit, const QString& block);

} // namespace tavelorn
