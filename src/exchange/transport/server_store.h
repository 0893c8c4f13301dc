#pragma once

#include "platform/tables/cursor.h"

namespace tavelorn {

class Registry;
class Unit;

// The exchange server stores what its clients save: a document, or a row of a code list. It stores them as a
// save here would, with the rules numbering and deriving (stock, FIFO, ledger); the rows it stored go back in
// the answer, so that the client that saved has them at once.

/// Stores the document of the message block (its head up to its closing element) and answers with its
/// number, "<DOKLADID=...>", and its stored rows. A NOVYDOKLAD is numbered here; a DOKLAD or OFFDOKLAD that
/// the server does not hold is made under its own number. A description longer than a row is kept in rows
/// of 200 characters. A document whose unit the server lacks, or whose stored header another live login has
/// open for editing, is not stored and gets no number: the client then tells the user that the save was
/// refused. `reference` is the time of the last changes that the client applied.
void EXP_XML_DOKLAD(const QString& block, const QString& reference);

/// Before the items of a received order are written: an item whose ordered quantity rose loses its delivery
/// rows, so that the save delivers it anew; a receipt only when nothing has drawn on what it delivered.
void XML_KONTR_ODDODANI(const Unit& unit, const Cursor& items);

/// Stores a row of a code list: over the stored row of the same key, beginning from it, so that a field the
/// client's table lacks keeps the server's value; else as a new row. Either is changed now (DATOPRA), so
/// that every client asking for changes gets it. The stored row goes back in the answer.
void EXP_XML_CISLSAVE(const QString& block, const QString& reference);

void registerServerStore(Registry& names);

} // namespace tavelorn
