#pragma once

#include "documents/framework/edited_document.h"

namespace tavelorn {

// How a cash document pays another document: what is still open of it, and a new cash document made from it.

/// What a cash document says it pays, before the paid document's number (`PO_KOMENT`).
inline constexpr auto PO_KOMENT = "Úhrada dokladu";

/// What is still open of a paid document in its own currency, by the kind of its module: of an order or a
/// service what was asked for (FDEVCASTKA), of any other document its amount and the payments used.
Decimal openRestOf(const Record& paid, const QString& moduleKind);
/// The same in the home currency, for a payment in the home currency of a document in another.
Decimal homeRestOf(const Record& paid);

/// The document that a payment takes over: its unit and its header.
struct PaidDocument {
    Unit unit;
    Record header;
};
/// Nothing, the user told, when there is no such document (SYMODS 5 without a number, SYSTEM 4 without its
/// unit, SYMODS 1 without its header).
std::optional<PaidDocument> paidDocument(const Unit& payment, const DocumentNumber& paid);

/// The new cash document that pays `paid` (`doklimp`): a copy of its header with the cash unit's account,
/// VAT code and price code, the sides that the cash unit sets (or `sideFlag`), the working date, its
/// currency and rate, and its open rest as the amount. False, the user told, when there is no such
/// document; the header is then as it was.
bool takeOverPaid(EditedDocument& document, const DocumentNumber& paid, bool sideFlag);

/// What the choice of a paid document in a cash document fills (`sdokl`): the partner when there is none,
/// the description when it is empty, and the amount when it is zero and the currencies allow it.
void fillFromPaid(EditedDocument& document, const DocumentNumber& paid);

} // namespace tavelorn
