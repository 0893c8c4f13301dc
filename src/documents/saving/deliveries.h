#pragma once

#include "documents/saving/save.h"

namespace tavelorn {

// The delivery rows that a save writes for requests. Those of invoice items are the rules' work. Serial
// numbers need no copy here: the request is stored by now, and the rules take its permitted numbers first.

/// A delivery row, still to be stored, for a quantity of a request.
Record deliveryOf(const Save& save, const Record& request, Decimal quantity);
/// Stores it on a note, with the accounts that the accounting group of `header` gives it. Answers whether it
/// was stored.
bool storeDelivery(Save& save, const QString& verb, const Record& header, const DocumentNumber& note,
                   Record delivery);

/// Delivers a stored request: what an import brings as delivered in its `working` row, or else, with
/// `primododat`, what is permitted.
void GenPrDLPol(Save& save, const Record& request, const Record& working, bool primododat);

/// Receives the other half of the transfer or assembly that a stored issue serves.
void receiveCounterpart(Save& save, const Record& issue);

/// Delivers what is permitted of the assembly being saved.
void deliverAssembly(Save& save);

} // namespace tavelorn
