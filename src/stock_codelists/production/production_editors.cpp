/*
 * Edits production shifts and types of operation, each with a form bound to the fields of its row
 * and a check of its key. The key of a shift joins person, date and shift, so one person can have
 * both R and O on the same day.
 */
#include "stock_codelists/production/production_editors.h"

#include "handles/sylusk.h"
#include "handles/vyprty.h"
#include "handles/vysmen.h"
#include "ui/combos/code_combos.h"

namespace tavelorn {

vysmened::vysmened(const EditorCall& call)
    : baseedit(call, "Směny", KeyCheck{vysmen::zodpoved, vysmen::datum, vysmen::smena}) {}

Layout vysmened::fields() {
    const auto isOfThisFirm = [](const Record& user) { return user[sylusk::fino] == session().gfino; };
    return Form{
        {"Zodpovídá",
         field<maincombo>(vysmen::zodpoved).from(sylusk::table, "jmeno", {sylusk::jmeno}).only(isOfThisFirm)},
        {"Datum", field(vysmen::datum)},
        {"Směna", field<ComboBox>(vysmen::smena).items(QStringList{"R", "O", "N"}).width(3)},
    };
}

// A new shift starts with the current user and the working date. Existing rows, and rows opened
// with look set, keep their own values.
void vysmened::initform() {
    if (!aktdokl && !look)
        record().set(vysmen::zodpoved, session().gaktjmeno).set(vysmen::datum, session().gdatum);
}

vyprtyed::vyprtyed(const EditorCall& call) : baseedit(call, "Typy operací", KeyCheck{vyprty::korvaoptyp}) {}

Layout vyprtyed::fields() {
    return Form{
        {"\\<Kód operace", field(vyprty::korvaoptyp).upper()},
        {"P\\<opis", field(vyprty::popis).width(40).stretch(1)},
        {field(vyprty::jevyber).caption("Použít ve \\<výběrech")},
    };
}

} // namespace tavelorn
