/*
 * Lays out the forms for two kinds of exchange settings, each row tying a caption to a field of
 * the edited record. The export folder is the exception: a button writes it straight into the
 * record.
 */
#include "exchange/settings/settings_editors.h"

#include "handles/syexci.h"
#include "handles/syuexp.h"
#include "platform/forms/prompter.h"
#include "ui/controls/value_lists.h"

namespace tavelorn {

// The folder field is read-only and the button is off while `look` is set, so a form opened for
// viewing cannot change the folder. The condition is not forced to upper case, which would alter
// text constants inside it.
Layout syuexped::fields() {
    return Form{
        {"\\<Kód exportu", field(syuexp::expkod).upper()},
        {"P\\<opis", field(syuexp::popis).width(50).stretch(1)},
        {"Vý\\<běr dokladů", field(syuexp::exppodm).width(50).stretch(1)},
        {"Exporty ukládat \\<do", field(syuexp::expadr).width(50).stretch(1).readOnly(true),
         button("Command3", ".\\<..", [this] { chooseFolder(); }).enabled(!look).withoutValidation()},
        {"Pořadí expo\\<rtu", field(syuexp::expident)},
        {"Př\\<edpona souboru", field(syuexp::exppred).upper()},
        {"Přípona sou\\<boru", field(syuexp::expprip).upper()},
        {"Odeslat na e-\\<mail", field(syuexp::expemail).width(50).stretch(1)},
        {field(syuexp::expzip).caption("Přílohy při odeslání zkomprimovat")},
    };
}

void syuexped::chooseFolder() {
    const auto chosen = prompter().askPath({.kind = FileRequest::Folder,
                                            .title = "Exporty ukládat do",
                                            .path = record()[syuexp::expadr].trimmed()});
    // When no folder is chosen, the stored one is emptied.
    record().set(syuexp::expadr, chosen.value_or(QString()));
    // The record was changed without going through the field, so the form has to be shown anew.
    refresh();
}

// An empty export type keeps EXP_XML_CISL from sending the table.
Layout syexcied::fields() {
    return Form{
        {"\\<Jméno souboru", field(syexci::soubor).upper()},
        {"\\<Typ exportu", field<arraycombo>(syexci::exportovat).list("ZPEXP").width(24)},
        {"\\<Importovaný soubor", field(syexci::import).upper()},
        {"\\<Třídění importu", field(syexci::impexpr).upper().width(50).stretch(1)},
        {"E\\<xportovaná pole", field(syexci::exppole).upper().width(50).stretch(1)},
        {"Pod\\<mínka pro export", field(syexci::exppodm).width(50).stretch(1)},
        {"\\<Výraz při příjmu řádku", field(syexci::imppodm).width(50).stretch(1)},
    };
}

} // namespace tavelorn
