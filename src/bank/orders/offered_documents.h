#pragma once

#include "bank/orders/list_settings.h"
#include "bank/orders/paid_document.h"
#include "documents/fields/header/document_picker.h"

namespace tavelorn {

// The open documents of a paid module and unit that a payment order may pay, as its number field offers
// them, and the optional list settings file BPPOLE.SET that shapes that list per paid module.

/// The settings file of the installation, beside tavelorn.ini; none without it, or when it cannot be read.
QStringList listSettingsLines();

/// Built anew each time the number field is entered: the module's select list and condition, the side and
/// priority of what it offers, or in the first layout the settings file's line for the module.
DocumentOffer offeredDocuments(const Unit& orders, const PaidState& choice, const QString& partner,
                               OrderLayout layout);

/// Tells the user why the document of the typed visible number is not among those offered: the unit lacks
/// it, it is another partner's, its payment priority is too low, or nothing is left to pay of it.
void tellWhyNotOffered(const Unit& orders, const PaidState& choice, const QString& partner, OrderLayout layout,
                       Decimal visible);

} // namespace tavelorn
