/*
 * Lays out the editors of a competitor record and of a competitor's device. In the first, choosing
 * a document copies its partner unit and code into the record.
 */
#include "service/devices/competitor_editor.h"

#include "handles/sypohb.h"
#include "handles/szkcis.h"
#include "handles/szkonk.h"
#include "partners/competitor_detail.h"

namespace tavelorn {

/// The documents offered are those of the partner typed beside their unit.
Layout szkonked::fields() {
    // Without a dmodul in the record the partner code stays closed.
    const auto hasModule = [this] { return !record()[szkonk::dmodul].isEmpty(); };
    return competitorFields(
        *this,
        {.partner = [this] { return QString(record()[szkonk::dprkod]); },
         .chosen =
             [this](const Record& header) {
                 record().set(szkonk::prno, header[sypohb::prno]).set(szkonk::prkod, header[sypohb::prkod]);
             },
         .besideUnit = {"P\\<artner", field(szkonk::dprkod).upper().enabled(hasModule)}});
}

szkcied::szkcied(const EditorCall& call) : baseedit(call, "Zařízení konkurence", KeyCheck{szkcis::kod}) {}

Layout szkcied::fields() {
    // The code is what the key check runs on, so it is closed once aktdokl is set.
    return Form{
        {"\\<Kód", field(szkcis::kod).upper().enabled(!aktdokl)},
        {"\\<Výrobce", field(szkcis::vyrobil)},
        {"\\<Prodejce", field(szkcis::prodal)},
        {"\\<Typové označení", field(szkcis::typ)},
    };
}

} // namespace tavelorn
