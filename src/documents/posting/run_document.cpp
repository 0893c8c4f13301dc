/*
 * Supplies what a run needs to write accounting documents: a header prefilled from the target
 * unit, and the combo that picks that unit. The header is a new record that nothing here inserts,
 * so the run can still change it.
 */
#include "documents/posting/run_document.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/hooks.h"
#include "documents/saving/item_kind.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/forms/controls/fields.h"
#include "ui/combos/code_combos.h"

#include <vector>

namespace tavelorn {
namespace {

/// The rate of the currency on the working date, as the unit's rate hook gives it.
Decimal rateOf(const Unit& target, const QString& currency) {
    // The hook answers by writing into the third argument; if that stays empty, the rate is 0. The
    // scope has to be in place before the call so that the hook works for the target unit.
    std::vector<Value> arguments{currency, session().gdatum, Decimal()};
    const UnitScope current(target);
    WObj({"SYPOHB", "KURZMN"}, arguments);
    return arguments[2].isEmpty() ? Decimal() : arguments[2].as<Decimal>();
}

} // namespace

Record runDocumentHeader(const Unit& target, Date posted) {
    const Record& unit = target.row();
    Record header = openHeaders(target).newRecord();
    // STAVSTR sets its flag with any value but 0, SKSTR only with exactly 1, so a 2 sets the first
    // and not the second.
    header.set(sypohb::mena, unit[syjedn::mena])
        .set(sypohb::prno, unit[syjedn::prno])
        .set(sypohb::kodp, unit[syjedn::kodp])
        .set(sypohb::projekt, unit[syjedn::projekt])
        .set(sypohb::doprava, unit[syjedn::doprava])
        .set(sypohb::fob, unit[syjedn::fob])
        .set(sypohb::platba, unit[syjedn::platba])
        .set(sypohb::priorita, unit[syjedn::priorita])
        .set(sypohb::dphkod, unit[syjedn::dphkod])
        .set(sypohb::ucstr, unit[syjedn::stavstr] != 0)
        .set(sypohb::skstr, unit[syjedn::skstr] == 1)
        .set(sypohb::kurzmn, rateOf(target, unit[syjedn::mena]))
        .set(sypohb::zadaval, session().gaktjmeno)
        .set(sypohb::zodpoved, session().gaktjmeno)
        .set(sypohb::vystdat, session().gdatum)
        .set(sypohb::phdat, posted);
    return header;
}

// The row source captures `module` by reference, so the caller's string must live as long as the
// combo does.
maincombo& targetDocumentUnit(QString& member, const QString& module) {
    return field<maincombo>("udjednno", member)
        .from(
            [&module] {
                Cursor units = openTable(syjedn::table, "jednno");
                // Only the leading part of the key is given, which leaves the units of that
                // module; the filter below narrows them to the accounting set.
                units.setRange({KeyPiece(module)});
                return units;
            },
            {syjedn::jednno, syjedn::nazev})
        .only([](const Record& unit) { return unit[syjedn::ucno] == session().gucakt; });
}

} // namespace tavelorn
