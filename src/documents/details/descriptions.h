#pragma once

#include "core/context/unit.h"

// A document's free texts (a supplementary description, the work done, a claimed defect ...) are rows of
// SYDESC: a type letter and a sequence character, then the text. With the right DETPOPBLOK a description is
// one long text in pieces of 200 characters; without it, up to five separate lines, one row each.

namespace tavelorn {

/// The length of the pieces that a long text is kept in, however wide the rows are.
constexpr int descriptionPieceLength = 200;

/// A row's piece of a long text, its ending blanks included.
QString descriptionPiece(const Record& row);

/// The unit whose data set keeps the document's texts: that of its module and unit, else set 01.
Unit descriptionUnit(Database& firm, const DocumentNumber& doklad);

/// The sequence character of the k-th row, from 0: "0" to "9", then on in character order.
QChar descriptionSequence(int k);

/// The texts of the document's rows of the type, in key order.
QStringList descriptionRows(const Unit& unit, const DocumentNumber& doklad, const QString& type);
/// Those rows joined into one long text.
QString longDescription(const Unit& unit, const DocumentNumber& doklad, const QString& type);

/// Stores a long text over the rows of the type, in pieces of 200 characters, and deletes the rows it no
/// longer needs: all of them for an empty text.
void writeLongDescription(const Unit& unit, const DocumentNumber& doklad, const QString& type,
                          const QString& text);
/// Stores five lines over the first five rows of the type: an empty line deletes its row, the others are
/// numbered anew from 0. Rows beyond the fifth stay.
void writeDescriptionLines(const Unit& unit, const DocumentNumber& doklad, const QString& type,
                           const QStringList& lines);

} // namespace tavelorn
