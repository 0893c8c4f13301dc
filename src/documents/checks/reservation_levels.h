#pragma once

#include "documents/framework/edited_document.h"

namespace tavelorn {

/// The reservation levels of a request, lowest first. None is BEZU, without level.
enum class Level { Obje, Reze, Blok, Povo };

/// "OBJE", "REZE", "BLOK" or "POVO"; nothing for any other, such as "BEZU".
std::optional<Level> levelNamed(const QString& name);
/// The code of a level, as `levelNamed` reads it.
QString levelCode(Level level);
/// MNOBJE, MNREZE, MNBLOK or MNPOVO.
Field<Decimal> levelField(Level level);

/// What a request may take from the stock of its location: on hand less what issues have blocked and
/// permitted, with what is permitted to come for an item on consignment. Zero for a row that is no stock
/// item; `stock` is its row of SKSTLO, blank when there is none.
Decimal stockForPermitting(const Unit& unit, const Record& item, const Record& stock);

/// Moves the other levels of a request after the user changed one (`VALMNOZ`). `item` holds the change,
/// `previous` the changed level's value before it, `stored` the item's row before the change. False, with
/// POLOZKY 6, when stock does not allow the raise, and without a message when there is no stored row. Warns
/// with POLOZKY 26 when the raise takes what others have reserved. The serial rows of the item get their
/// marks of permission.
bool VALMNOZ(const Unit& unit, Record& item, Decimal previous, Level level,
             const std::optional<Record>& stored, const Record& stock, Cursor* serials);

struct BulkLevel {
    /// The level that the rows go to; nothing lowers them to BEZU.
    std::optional<Level> level;
    bool raise = true;
    /// Which rows of the copy; null: all.
    RowTest rows;
    /// Written on the rows changed, when given.
    Date confirmed;
    QString targetLocation;
    Cursor* serials = nullptr;
};

/// Raises or lowers the rows of an item copy to a level at once (`ZMENVSREZE`): 0; 1 when some rows could
/// be raised only partly for want of stock and some take what others have reserved, 2 only the first, 3 only
/// the second.
int ZMENVSREZE(const Unit& unit, Cursor& items, const BulkLevel& change);

/// Whether the components of a set are all delivered, so that its head row may be permitted: the non-head
/// rows of the item's document in `storedItems` leave nothing to deliver. A document without stored rows has
/// none delivered.
bool componentsDelivered(const Cursor& storedItems, const QString& itemKey);

/// Permits the current item of a reservation window for delivery (`POVODOD`) as far as stock allows; a
/// second permit of a fully permitted item moves it back to the unit's default level. With `completeSet` a
/// head row is permitted only once its components are delivered (else POLOZKY 70).
void POVODOD(EditedDocument& document, bool completeSet = false);

} // namespace tavelorn
