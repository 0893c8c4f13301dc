#pragma once

#include "documents/framework/edited_document.h"

namespace tavelorn {

/// The middle rate of a currency at a date: that day's, else the latest before it, else the currency's latest
/// of all; none without any row or where the rate is 0. Under CELNIKURZ the customs rates are read.
std::optional<Decimal> listedRate(const Unit& unit, const QString& currency, Date date);

/// listedRate(), or 1 where the list has none.
Decimal rateOn(const Unit& unit, const QString& currency, Date date);

/// `W_KURZMN`(currency, date, rate): the before-edit hook of the header's rate, which leaves rateOn() in
/// `rate`.
bool W_KURZMN(const QString& currency, Date date, Decimal& rate);

/// The rate of the header's currency at `date` as the KURZMN hook provides it; without a hook row the
/// header's rate stays as it is.
Decimal fetchRate(EditedDocument& doc, Date date);

/// The date that the document's rate follows: the issue date under KURZVDAT, else the tax-point date.
Date rateDate(const EditedDocument& doc);

/// Whether the document is in another currency than its accounting set, so that its rate means anything.
bool isForeign(const EditedDocument& doc);

/// Whether the document's rate of 1 only stands in for a rate that the list does not have, so that a save
/// would book the currency as crowns.
bool standsInForUnlistedRate(const EditedDocument& doc);

/// Tells the user, when the rate stands in for one that the list lacks, that it must be typed; always true.
bool tellUnlistedRate(const EditedDocument& doc);

/// The check before a save: a rate that stands in for a missing one is saved only when the user agrees.
int kontrkurz(EditedDocument& doc);

/// What `dokmena` does when the currency has been chosen: a new rate, and the bank unit that the currency row
/// names, if any. The caller then runs the rate's own validation (recomputeForRate()).
void takeCurrency(EditedDocument& doc);

/// What `dokkurzmn` does: every item not cancelled is recomputed at the header's rate. Under PREPDCENY the
/// document-currency amounts follow the accounting ones, otherwise the other way round.
void recomputeForRate(EditedDocument& doc);
/// One item of the document as recomputeForRate() leaves it, for a window that writes the stored items of a
/// header whose currency or rate it changed.
Record atHeaderRate(const EditedDocument& doc, Record item);

/// What `polmena` does on a travel-order item: the rate of its own currency at the header's tax-point date.
void takeItemCurrency(EditedDocument& doc, Record& item);

/// What `polkurzmn` does: the item's amounts in the accounting currency at its own rate.
void recomputeItemForRate(const Unit& unit, Record& item);

} // namespace tavelorn
