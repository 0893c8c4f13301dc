#pragma once

#include "documents/saving/save.h"

namespace tavelorn {

// Which goods move as soon as their document is saved, and the headers of the notes that they move on.

/// The unit whose delivery notes serve a unit's stock.
std::optional<Unit> deliveryNoteUnit(const Unit& unit);

/// Stores the header of a delivery note of the context's unit, for a location and a side. It is a copy of
/// `source`, dated the working date.
DocumentNumber GenerDodak(const Record& source, const QString& location, bool receipt,
                          const WriteContext& context);

/// Whether `notes` has an entry under `key`, even one whose note could not be made.
bool isListed(const std::vector<DirectNote>& notes, const QString& key);
/// The note that `notes` lists under `key`; one that is not listed yet is made from `source`. Empty when none
/// can be made.
DocumentNumber noteFor(Save& save, std::vector<DirectNote>& notes, const QString& key, const Record& source,
                       const QString& location, bool receipt);

/// The note that is due at a location; empty when none is. It is made only now, when it has goods to take, so
/// that a save which moves nothing uses up no number.
DocumentNumber noteAt(Save& save, const QString& location);

/// Runs `deliver` with the note that is due at a location, in one transaction with the note when it is made
/// now. Such a note is kept only when `deliver` answers that it moved goods onto it, so that goods that the
/// stock does not cover leave no empty note behind. Nothing runs when no note is due or none can be made.
void deliverOnNoteAt(Save& save, const QString& location,
                     const std::function<bool(const DocumentNumber& note)>& deliver);

/// Whether the location and the unit deliver this side automatically, whoever saves.
bool deliversAutomatically(const Save& save, const QString& location, bool receipt);

/// Decides whether a working row is delivered at once at that location, whose note is then due. For an issue
/// on a delivery note it decides whether the transfer or assembly that it serves is received at once.
bool GenPrDLHlav(Save& save, const Record& row, const QString& location, bool receipt);

} // namespace tavelorn
