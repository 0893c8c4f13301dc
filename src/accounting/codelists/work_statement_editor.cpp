/*
 * Builds the editor of a daily work statement. A new statement gets its cost centre from the
 * user's settings, and the form offers the cost centres of the session's accounting books.
 */
#include "accounting/codelists/work_statement_editor.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "handles/syvyka.h"
#include "handles/ucstre.h"
#include "ui/combos/code_combos.h"

namespace tavelorn {
namespace {

/// A time of day in hours, from 0 to 24.
Control& hours(Field<Decimal> handle) {
    return field<Spinner>(handle).range(0, 24).mask("99.99");
}

} // namespace

// Date and cost centre together form the key, but only the date is listed as required.
syvykaed::syvykaed(const EditorCall& call)
    : baseedit(call, "Výkaz pracovní doby",
               KeyCheck{syvyka::datum, syvyka::stredisko}.requiring({syvyka::datum})) {}

void syvykaed::initform() {
    // An existing statement keeps its stored cost centre, even if it differs from the user's own.
    if (!aktdokl)
        record().set(syvyka::stredisko, IsprisText("STREDISKO", {.module = "UC"}).trimmed());
}

Layout syvykaed::fields() {
    ComboBox& reason = field<ComboBox>(syvyka::typ);
    reason
        .items(Items{{"0", "Servis"},
                     {"1", "Bez servisu"},
                     {"2", "Volno"},
                     {"3", "Dovolená"},
                     {"4", "Náhradní volno"},
                     {"5", "Nemocenská"},
                     {"6", "Služební cesta"},
                     {"7", "Zkrácená prac.doba"}})
        .columns({ListColumn{18}, ListColumn{6}})
        .shownColumn(1);
    // Cost centres come from the unit given by the session's firm and `gucakt`, not from `unit()`,
    // which the record being edited belongs to.
    const Unit books(session().firm(), {.accounting = session().gucakt});
    return Form{
        {"Datum", field(syvyka::datum)},
        {"Důvod", reason},
        {"Pracovní doba",
         Row{Layout("Začátek"), hours(syvyka::zacatekpr), Layout("Konec"), hours(syvyka::konecpr)}},
        {"Přesčas po skončení pracovní doby",
         Row{Layout("Začátek"), hours(syvyka::prescasz), Layout("Konec"), hours(syvyka::prescask)}},
        {field(syvyka::sluzba).caption("Služba")},
        {"Komentář", field(syvyka::koment).stretch(1)},
        {"S\\<tředisko", field<maincombo>(syvyka::stredisko)
                             .from(books, ucstre::table, "stredisko", {ucstre::stredisko, ucstre::popis})},
    };
}

} // namespace tavelorn
