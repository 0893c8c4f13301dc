/*
 * Edits one service state and its place in the sequence of states. The layout is built before the
 * defaults of a new state are set, so both steps work out the highest place from the table for
 * themselves. A place of 0 puts a state outside the sequence, and this opens the fields that say
 * what follows it. On saving, the old and the new place go to renumberStates, which shifts the
 * other states.
 */
#include "service/devices/state_editor.h"

#include "codelists/editors/state_sequence.h"
#include "handles/state_definition.h"
#include "handles/syprav.h"
#include "platform/forms/lists/combo_box.h"
#include "platform/values/text.h"
#include "ui/combos/code_combos.h"

namespace tavelorn {
namespace {

namespace st = state_definition;

} // namespace

szsted::szsted(const EditorCall& call) : baseedit(call, "Definice servisního stavu", KeyCheck{st::stav}) {}

// A new state is proposed at the end: if the highest place is 7, it starts at 8. Its change type
// starts at 1, the lowest value that the spinner accepts.
void szsted::initform() {
    if (!aktdokl) {
        record().set(st::poradi, highestPlace(table(), st::poradi) + 1);
        record().set(st::typzmen, 1);
    }
}

Layout szsted::fields() {
    // The layout comes before initform(), so the limit is found here.
    const int last = highestPlace(table(), st::poradi);
    // An existing state can only move among the places already taken, while a new one may also
    // take the next. With a highest place of 7 the limits are 7 and 8.
    const int limit = aktdokl ? last : last + 1;
    // Shared by the two action fields, which differ only in their code field and the kind of value
    // list. The box shows the description but is bound to the code in column 1.
    const auto actions = [this](Field<QString> code, const QString& kind) -> ComboBox& {
        return field<maincombo>(code)
            .items([this, code, kind] { return valueListWith(kind, record()[code]); })
            .columns({{"Popis", 40}, {"Kód", 20}})
            .boundColumn(1)
            .shownColumn(0)
            .editable()
            .valid([this, code, kind](Control& box) {
                // The box is editable, so typed text has to be turned into a code here. The result
                // is always true, so this check never holds the user in the field.
                takeTypedCode(record(), code, kind, box);
                return true;
            });
    };
    const auto outside = [this] { return int(record()[st::poradi]) == 0; };
    // Offers only states that have a place in the sequence, and leaves out the edited state so
    // that it cannot follow itself.
    const auto follower = [this](const Record& state) {
        return int(state[st::poradi]) != 0 && state[st::stav] != record()[st::stav];
    };
    return Form{
        {"\\<Kód stavu", field(st::stav).upper().enabled(!aktdokl)},
        {"P\\<opis", field(st::popis).width(50)},
        {"Pořa\\<dí stavu", field<Spinner>(st::poradi).range(0, limit).mask("999")},
        {"Přístupové p\\<rávo", field<maincombo>(st::pravo)
                                    .from(syprav::table, "pravo", {syprav::pravo, syprav::popis})
                                    .columns({12, 35})
                                    .toolTip("Přístupové právo potřebné pro změnu do tohoto stavu")},
        {"Výkonná \\<akce", actions(st::vykonej, "SZSTAKCE")},
        {field<CheckBox>(st::prubezne).caption("Prů\\<běžný stav")},
        {"T\\<yp změny stavu", field<Spinner>(st::typzmen).range(1, 3).mask("9").enabled(outside)},
        {"Následují\\<cí stav",
         field<maincombo>(st::dalsistav)
             .from([this] { return table().clone(); }, {st::stav, st::popis})
             .only(follower)
             .enabled([this, outside] { return outside() && int(record()[st::typzmen]) == 3; })
             .toolTip("Stav následující po ukončení tohoto stavu")},
        {field<CheckBox>(st::editdokl).caption("Povolení \\<editace dokladu")},
        {"Skupi\\<nová akce", actions(st::skupakce, "SZSTSKUP")},
        {field<CheckBox>(st::ripr).caption("\\<Zařazen do řízení průchodu")},
    };
}

// A state moved from 2 to 5 passes 2 and 5. A new one placed at 4 passes 0 and 4; the last
// argument tells it from an existing state whose place was 0.
void szsted::ulozakce() {
    renumberStates(table(), st::stav, st::poradi, record()[st::stav], aktdokl ? int(stored()[st::poradi]) : 0,
                   record()[st::poradi], !aktdokl);
}

} // namespace tavelorn
