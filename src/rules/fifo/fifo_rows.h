#pragma once

#include "handles/skrohb.h"
#include "rules/books.h"
#include "rules/fifo/portions.h"

namespace tavelorn {

/// A stored row of SKROHB: a piece of one request, with at most one delivery, invoice item, serial number and
/// source layer.
struct FifoRow : Record {
    RecordNumber number = 0;
};
using FifoRows = std::vector<FifoRow>;

/// The CISLOUC that a corrected piece and its correcting row share.
QString correctionMark(const QString& correctingRow);
bool isCorrection(const Record& row);
bool isInvoiced(const Record& row);
bool isDelivered(const Record& row);

/// The rows whose key in `tag` has these leading pieces.
FifoRows fifoRows(Books& books, const QString& tag, const KeyPieces& key);
Decimal sumOf(const FifoRows& rows, Field<Decimal> field);
Portions portionsOf(const FifoRows& rows);

/// A row still to be stored, for the request, goods and side of an item or a delivery.
Record newFifoRow(Books& books, const Record& line);
FifoRow insertFifoRow(Books& books, const Record& row);
void changeFifoRow(Books& books, FifoRow& row, const Changes& changes);
void removeFifoRow(Books& books, FifoRow row);

/// Which quantity of a partly drawn layer a piece takes.
enum class Taking { DrawnFirst, OpenFirst, OpenOnly };

/// Makes `quantity` of the row a row of its own, with its shares of the values. `row` becomes the rest, which
/// has no quantity when the piece is the whole row.
FifoRow splitOff(Books& books, FifoRow& row, Decimal quantity, Taking taking = Taking::DrawnFirst);

/// A piece that was split off for a portion.
struct Piece {
    FifoRow row;
    /// The portion's number, or the row's when the portion has none.
    QString serialNumber;
};

/// Splits the portions off the candidates, in their order: first from rows of the same serial number, then
/// from any. What the candidates do not cover stays in `wanted`.
std::vector<Piece> takePieces(Books& books, FifoRows candidates, Portions& wanted, Taking taking);

} // namespace tavelorn
