/*
 * Builds the form rows that tie a record to a document, each choice narrowing the next. Choosing a
 * module fills in its current unit, module and unit decide which headers are offered, and the
 * number entered is looked up among them to fill doklad. The drop-down and the check both go
 * through offeredHeaders, so they agree on what may be chosen. The callbacks hold the window's
 * record by reference, so it must outlive the rows.
 */
#include "partners/related_document.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/szkonk.h"
#include "platform/forms/lists/combo_box.h"
#include "platform/tables/database.h"
#include "platform/values/text.h"
#include "ui/combos/code_combos.h"

namespace tavelorn {
namespace {

/// The headers of the chosen unit, of the partner when one is given, by their visible numbers.
Cursor offeredHeaders(const Record& row, const QString& partner) {
    const QString module = row[szkonk::dmodul], unit = row[szkonk::djednno];
    Cursor units = openTable(syjedn::table, "jednno");
    // The unit's dono names the document set to open; a unit that is not found or has none uses
    // set 01.
    const QString set =
        units.seek(module, unit) && !units[syjedn::dono].isEmpty() ? units[syjedn::dono] : "01";
    Cursor headers = session().firm().open(sypohb::table.inSet(set), "cislodokl");
    Formula offered = Formula("DOKLAD = sz_doklady").with("sz_doklady", module + unit);
    // A partner of blanks only counts as none, and the headers are then limited by module and unit
    // alone.
    if (!partner.trimmed().isEmpty())
        offered = Formula("DOKLAD = sz_doklady .AND. PRKOD+PRNO = sz_partner")
                      .with("sz_doklady", module + unit)
                      .with("sz_partner", partner.trimmed());
    headers.setFilter(offered);
    return headers;
}

} // namespace

std::vector<Row> relatedDocument(Window& window, RelatedDocument how) {
    Record& row = window.record();
    const auto hasModule = [&row] { return !row[szkonk::dmodul].isEmpty(); };
    const auto hasUnit = [&row] { return !row[szkonk::dmodul].isEmpty() && !row[szkonk::djednno].isEmpty(); };
    const auto modules = [] { return openTable(symods::table, "kod"); };
    const auto units = [&row] {
        // setRange returns a reference to the temporary cursor, so the cursor is moved out into
        // the result before that temporary ends.
        return std::move(openTable(syjedn::table, "jednno").setRange({QString(row[szkonk::dmodul])}));
    };
    // The partner is asked for on every call, so the list follows a partner changed after the form
    // was built.
    const auto documents = [&row, how] {
        // The last column is worked out per header: an amount of 1000 with 0 in DEVPOUZIT and 400
        // in DEVUHRAZ shows 600.
        return Items::of(
            offeredHeaders(row, how.partner()),
            QStringList{"CISLODOKL", "VYSTDAT", "PRKOD", "DEVCASTKA", "DEVCASTKA+DEVPOUZIT-DEVUHRAZ"});
    };
    const auto check = [&row, how](Control& box) -> Verdict {
        const Decimal number = row[szkonk::dcislodokl];
        // Zero means no document: it clears doklad and is accepted without calling chosen.
        if (number == Decimal(0)) {
            row.set(szkonk::doklad, DocumentNumber());
            return true;
        }
        Cursor headers = offeredHeaders(row, how.partner());
        // The first header with the number wins. Its doklad goes into the record before chosen is
        // called, so the callback already finds it there.
        for (bool more = headers.top(); more; more = headers.next()) {
            if (headers[sypohb::cislodokl] == number) {
                row.set(szkonk::doklad, headers[sypohb::doklad]);
                if (how.chosen)
                    how.chosen(headers.record());
                return true;
            }
        }
        // An unknown number is refused with the list opened and doklad left as it was. The cast
        // holds because this check is attached only to the ComboBox of dcislodokl.
        static_cast<ComboBox&>(box).dropDown();
        return false;
    };
    Row unitRow{
        "\\<Jednotka",
        field<maincombo>(szkonk::djednno).from(units, {syjedn::jednno, syjedn::nazev}).enabled(hasModule)};
    // The caller's additions join the unit's row here, before the row is copied into the result.
    for (const Layout& beside : how.besideUnit)
        unitRow.add(beside);
    return {
        Row{"\\<Modul", field<maincombo>(szkonk::dmodul)
                            .from(modules, {symods::kod, symods::jmeno})
                            .only([](const Record& module) { return !module[symods::typm].isEmpty(); })
                            .validIfModified([&row] {
                                // A changed module makes the old unit meaningless, so it is
                                // replaced by the session's current unit of the new module, or
                                // emptied when no module is left.
                                const QString module = row[szkonk::dmodul];
                                row.set(szkonk::djednno,
                                        module.isEmpty() ? QString() : session().currentUnit(module));
                                return true;
                            })},
        unitRow,
        Row{"\\<Doklad", Row{field<ComboBox>(szkonk::dcislodokl)
                                 .items(documents)
                                 .columns({{"Číslo", 10},
                                           {"Vystaven", 10},
                                           {"Partner", 10},
                                           {"Částka", 12},
                                           {"Neuhrazeno", 12}})
                                 .editable()
                                 .enabled(hasUnit)
                                 .toolTip("Související doklad")
                                 .valid(check),
                             field(szkonk::doklad).readOnly()}},
    };
}

} // namespace tavelorn
