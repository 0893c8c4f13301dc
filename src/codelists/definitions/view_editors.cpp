/*
 * Lays out the editors of grid views, their columns, the base fields that columns build on, the
 * view filter list and the colours of rows. The view combo is shared by the editors that refer to
 * a view. Most checks are left to the key given to the base class; the view editor adds its own,
 * since a view can name a predecessor and such a chain must not return to itself.
 */
#include "codelists/definitions/view_editors.h"

#include "core/messages.h"
#include "handles/syfdef.h"
#include "handles/syfltr.h"
#include "handles/syfpdf.h"
#include "handles/syfpol.h"
#include "handles/syfset.h"
#include "handles/sylusk.h"
#include "platform/forms/prompter.h"
#include "ui/combos/code_combos.h"

#include <QSet>

namespace tavelorn {
namespace {

constexpr int wide = 70;
const QString aliasesHint = "Znak & zastupuje hlavní tabulku, @ připojenou a # druhou připojenou tabulku.";

maincombo& viewCombo(Field<QString> code) {
    return field<maincombo>(code).from(syfdef::table, "zobrazeni", {syfdef::zobrazeni, syfdef::popis});
}

} // namespace

// Views

syfded::syfded(const EditorCall& call) : baseedit(call, "Definice zobrazení", KeyCheck{syfdef::zobrazeni}) {}

Layout syfded::fields() {
    // Compares with the stored code, so the view stays out of its own offer even while a new code
    // is being typed. Longer loops are caught by checkRow().
    const auto isAnother = [own = stored()[syfdef::zobrazeni]](const Record& view) {
        return view[syfdef::zobrazeni] != own;
    };
    return Form{
        {"\\<Kod zobrazení", field(syfdef::zobrazeni).upper()},
        {"P\\<opis zobrazení", field(syfdef::popis).width(wide)},
        {"Kód pře\\<dka", viewCombo(syfdef::predek).only(isAnother)},
        {"\\<Typ souboru", field(syfdef::soubor).upper()},
    };
}

bool syfded::checkRow() {
    if (!baseedit::checkRow())
        return false;
    // Walked only after the base checks have accepted the row.
    if (!descendsFromItself())
        return true;
    Chyba("SYFDEF", 1);
    // Puts the user on the predecessor, the field to change.
    control(syfdef::predek).setFocus();
    return false;
}

bool syfded::descendsFromItself() {
    // A second cursor on the same table, so that the walk does not move the one being edited.
    Cursor views = table().openAgain("zobrazeni");
    // Starts from the code as typed, not as stored. If A is given the predecessor B, and B already
    // has A, the walk meets B, then A again, and returns true.
    QSet<QString> met{record()[syfdef::zobrazeni]};
    for (QString code = record()[syfdef::predek]; !code.isEmpty(); code = views[syfdef::predek]) {
        // This also ends the walk on a loop further up that does not pass through the edited view.
        if (met.contains(code))
            return true;
        met << code;
        // The edited row is found only under a code that it is about to give up.
        if (!views.seek(code) || views.recordNumber() == aktrec)
            break;
    }
    return false;
}

// Columns

syfped::syfped(const EditorCall& call)
    : baseedit(call, "Definice položky zobrazení", KeyCheck{syfpol::zobrazeni, syfpol::systpole}) {}

Layout syfped::fields() {
    const auto baseFields = [this] {
        Cursor all = openTable(syfpdf::table, "spole");
        // Characters three to six of the view's code select the base fields: SKABCD01 offers those
        // of ABCD.
        all.setRange({record()[syfpol::zobrazeni].mid(2, 4)});
        return all;
    };
    return Form{
        {"Kód \\<zobrazení", viewCombo(syfpol::zobrazeni)},
        // Any field of the table will do as well as a base field, so the code may be typed.
        {"\\<Kód položky", field<maincombo>(syfpol::systpole)
                               .from(baseFields, {syfpdf::systpole, syfpdf::popis})
                               .editable()
                               .upper()},
        {"P\\<ořadí položky", field<Spinner>(syfpol::poradi).range(0, 999)},
        {field(syfpol::zobraz).caption("\\<Zobrazit implicitně")},
        {"Šířk\\<a položky", field<Spinner>(syfpol::sirka).range(0, 999), "znaků"},
        {"\\<Definice položky", field(syfpol::definice).width(wide)},
        {"", label("Prázdná definice znamená definici základní.\n" + aliasesHint)},
        {"\\<Návěští položky", field(syfpol::popis).width(wide)},
        {"Zobraz. \\<maska", field(syfpol::maska)},
    };
}

void syfped::initform() {
    // A new column starts as shown by default; an existing one keeps its setting.
    if (!aktdokl)
        record().set(syfpol::zobraz, true);
}

syfned::syfned(const EditorCall& call)
    : baseedit(call, "Definice zobrazovaných položek", KeyCheck{syfpdf::soubor, syfpdf::systpole}) {}

// The rows edited here are the ones syfped offers as base fields, found there by soubor.
Layout syfned::fields() {
    return Form{
        {"\\<Typ souboru", field(syfpdf::soubor).upper()},
        {"\\<Kód položky", field(syfpdf::systpole).upper()},
        {"P\\<opis položky", field(syfpdf::popis).width(wide)},
        {"\\<Definice položky", field(syfpdf::definice).width(wide)},
        {"", label(aliasesHint)},
        {"Zobraz. \\<maska", field(syfpdf::maska)},
    };
}

// The key check is given no fields here, unlike in the other editors of this group.
syfled::syfled(const EditorCall& call) : baseedit(call, "Detail položky číselníku zobrazení", KeyCheck{}) {}

Layout syfled::fields() {
    return Form{
        {"\\<Modul zobrazení", field(syfltr::modul).upper()},
        {"Sou\\<bor zobrazení", field(syfltr::soubor).upper()},
        {"\\<Jednotka zobrazení", field(syfltr::jednno)},
        {"\\<Název pole", field(syfltr::pole).upper()},
        {"\\<Definice pole", field(syfltr::definice).upper().width(wide)},
        {"", label("Znak & zastupuje hlavní tabulku a @ připojenou tabulku.")},
        {"P\\<opis pole", field(syfltr::popis).width(wide)},
        {field(syfltr::zobraz).caption("De\\<faultní zobrazení")},
        {"\\<Pořadí pole", field(syfltr::poradi)},
        {"\\<Šířka pole", field(syfltr::sirka)},
    };
}

// Colours

syfseted::syfseted(const EditorCall& call)
    : baseedit(call, "Nastavení barevného rozlišení v zobrazení",
               KeyCheck{syfset::zobrazeni, syfset::jmeno, syfset::zpor}.requiring({syfset::zobrazeni})) {}

// Only the view is required in the key. An empty user name is allowed and makes the colour apply
// to everyone, as the hint beside the field says.
Layout syfseted::fields() {
    // Limits the offer to users whose firm is the one of the session.
    const auto isOfThisFirm = [](const Record& user) { return user[sylusk::fino] == session().gfino; };
    // Reads the record when it is called, so the button can follow a colour chosen later.
    const auto color = [this] { return std::optional(Color::fromNumber(record()[syfset::barva])); };
    return Form{
        {"Kód \\<zobrazení", viewCombo(syfset::zobrazeni)},
        {"J\\<méno uživatele",
         field<maincombo>(syfset::jmeno).from(sylusk::table, "jmeno", {sylusk::jmeno}).only(isOfThisFirm),
         "prázdné platí pro všechny"},
        {"Pořa\\<dí", field(syfset::zpor)},
        {"Podmí\\<nka", field(syfset::bpodm).width(wide)},
        {"", button("barv", "\\<Barva", [this] { chooseColor(); }).color(color).bold().enabled(!look)},
    };
}

void syfseted::chooseColor() {
    // The dialog starts from the present colour; when it returns none, the record is left as it
    // was.
    if (const auto chosen = prompter().askColor(Color::fromNumber(record()[syfset::barva])))
        record().set(syfset::barva, chosen->number());
}

} // namespace tavelorn
