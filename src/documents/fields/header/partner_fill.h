#pragma once

#include "documents/framework/edited_document.h"

#include <functional>

namespace tavelorn {

/// A partner typed into a document header, and how the caller wants it taken.
struct PartnerEntry {
    QString code; ///< `prkod`
    QString unit; ///< `prno`, the partner-list unit
    /// The code differs from the one the field had on entry: the terms that only a new partner brings are
    /// taken too (delivery address, contact, transport, delivery terms).
    bool changed = false;
    /// Runs when the partner has changed the document's currency; without one, the rate of the new currency
    /// is fetched through the KURZMN hook.
    std::function<void()> currencyChanged;
    /// The document's place address is someone else's, as an event's organiser: the partner's delivery
    /// address stays off it.
    bool keepsPlace = false;
    /// The caller has checked the partner by rules of its own: no posting group is asked of it, and its
    /// company id is not looked up in the register.
    bool checkedByCaller = false;
};

/// 0 when the partner may stand in the header, else the POLOZKY message that refuses it: 66 unknown, 64 or 65
/// without the posting group of the header's side in a stock module (right BEZKODP waives that).
int partnerRefusal(EditedDocument& doc, const QString& unit, const QString& code);

/// Fills the header from the partner's card, as `V_PRKOD` does for a partner that passed partnerRefusal(),
/// and runs the insolvency check under TESTIREJ. A partner that is refused fills nothing; one checked by the
/// caller is taken as it is.
void fillFromPartner(EditedDocument& doc, const PartnerEntry& entry);

/// The due date that the partner's terms give the header, or none when the header keeps its own.
std::optional<Date> partnerDueDate(EditedDocument& doc, const Record& partner);

/// `V_PRKOD`(code, unit, header, control path, change flag): with a path, a refused partner opens the partner
/// list on the field, is told and cleared; without one nothing is filled and nothing refused.
bool V_PRKOD(const QString& code, const QString& unit, const QString& header, const QString& path,
             bool changed);

/// Opens the partner list of the header's partner unit, writing the choice into the control at `target`.
void showPartnerList(EditedDocument& doc, const QString& start, const QString& target);

} // namespace tavelorn
