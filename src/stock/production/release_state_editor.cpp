/*
 * Edits one production state: initform() prepares the record, fields() builds the form over it,
 * takeReaders() checks the typed reader numbers, and ulozakce() brings the sequence of places into
 * line with the place chosen. The form's fields are bound to the record, except the reader
 * numbers, which pass through readers_. aktdokl separates the two cases throughout: it is set for
 * a state that already exists and clear for a new one, which alone has an open code field and may
 * take a place past the current end.
 */
#include "stock/production/release_state_editor.h"

#include "codelists/editors/state_sequence.h"
#include "core/messages.h"
#include "handles/state_definition.h"
#include "handles/syprav.h"
#include "platform/forms/lists/combo_box.h"
#include "platform/forms/lists/items.h"
#include "platform/values/text.h"
#include "ui/combos/code_combos.h"

#include <QRegularExpression>

namespace tavelorn {
namespace {

namespace st = state_definition;

} // namespace

vysted::vysted(const EditorCall& call) : baseedit(call, "Definice výrobního stavu", KeyCheck{st::stav}) {}

int vysted::highest() {
    return highestPlace(table(), st::poradi);
}

void vysted::initform() {
    highest_ = highest();
    // Turns the stored list into the typed form: ",03,07" becomes "3, 7", because SkipEmptyParts
    // drops the empty piece before the leading comma and toInt() drops the zero.
    QStringList shown;
    for (const QString& part : QString(record()[st::cislosn]).split(u',', Qt::SkipEmptyParts))
        shown << QString::number(part.trimmed().toInt());
    readers_ = shown.join(", ");
    // With a highest place of 5 a new state gets 6, which is also the upper end of the range that
    // fields() allows it. Its typzmen of 1 is the first option of the form, so dalsistav starts
    // disabled.
    if (!aktdokl) {
        record().set(st::poradi, highest_ + 1);
        record().set(st::typzmen, 1);
    }
}

Layout vysted::fields() {
    // The layout comes before initform(), so the limit is found here.
    const int limit = aktdokl ? highest() : highest() + 1;
    // The inner lambdas hold copies of code and kind, since they run after fields() has returned
    // and references would dangle. The bound column is the code, while the user sees the
    // description. The check returns true whatever was typed, so it never holds the user in the
    // field.
    const auto actions = [this](Field<QString> code, const QString& kind) -> ComboBox& {
        return field<maincombo>(code)
            .items([this, code, kind] { return valueListWith(kind, record()[code]); })
            .columns({{"Popis", 40}, {"Kód", 20}})
            .boundColumn(1)
            .shownColumn(0)
            .editable()
            .valid([this, code, kind](Control& box) {
                takeTypedCode(record(), code, kind, box);
                return true;
            });
    };
    const auto states = [this] { return table().clone(); };
    // Keeps a state from being offered as its own follower and leaves out the states whose place
    // is 0.
    const auto follower = [this](const Record& state) {
        return int(state[st::poradi]) != 0 && state[st::stav] != record()[st::stav];
    };
    const auto phase = [this](Field<bool> flag, const char* caption) -> CheckBox& {
        return field<CheckBox>(flag).caption(caption);
    };
    // The conditions in enabled() are lambdas, so they read the record as it stands and not as it
    // was when the layout was built. The code field takes a plain value, as aktdokl is already
    // known here.
    return Column{
        Form{
            {"\\<Kód stavu", field(st::stav).upper().enabled(!aktdokl)},
            {"P\\<opis", field(st::popis).width(50)},
            {"Pořadí sta\\<vu", field<Spinner>(st::poradi).range(0, limit)},
            {"Přístupové p\\<rávo", field<maincombo>(st::pravo)
                                        .from(syprav::table, "pravo", {syprav::pravo, syprav::popis})
                                        .columns({12, 35})
                                        .toolTip("Přístupové právo potřebné pro změnu do tohoto stavu")},
            {"Výkonná akce", actions(st::vykonej, "VYSTAKCE")},
            {"Skupi\\<nová akce", actions(st::skupakce, "VYSTSKUP")},
            {field<CheckBox>(st::prubezne).caption("Průběžný sta\\<v")},
            {"Typ změny stavu", field<OptionGroup>(st::typzmen)
                                    .options({"Následující stav", "Předchozí stav", "Definovaný stav"})},
            {"Následující stav", field<maincombo>(st::dalsistav)
                                     .from(states, {st::stav, st::popis})
                                     .only(follower)
                                     .enabled([this] { return int(record()[st::typzmen]) == 3; })
                                     .toolTip("Stav následující po ukončení tohoto stavu")},
            {field<CheckBox>(st::editdokl).caption("Povol\\<ení editace dokladu")},
        },
        Row{Group{" Charakteristika stavu ", phase(st::predvyd, "Před výdejem komponent"),
                  phase(st::prubvyd, "V rámci výdeje komponent"), phase(st::povyd, "Po výdeji komponent"),
                  phase(st::poprij, "Po příjmu výrobku")},
            Group{" Snímače ", field<CheckBox>(st::ifsnimac).caption("Stav lze nastavit ze snímače"),
                  Form{{"Čísla snímačů", field("snimace", readers_)
                                             .width(16)
                                             .enabled([this] { return bool(record()[st::ifsnimac]); })
                                             .toolTip("Čísla snímačů oddělená čárkou, například 3, 7")
                                             .valid([this] { return takeReaders(); })}}}},
        Form{
            {field(st::ptext).width(60).enabled([this] { return int(record()[st::pskok]) != 0; })},
            {field<CheckBox>(st::ripr).caption("Zařazeno do řízení průchodu")},
            {"Stavy průchodu",
             field(st::riprstavy).width(50).enabled([this] { return bool(record()[st::ripr]); })},
        },
    };
}

/// The readers are typed as plain numbers and kept as a comma and two digits each, as the readers name them.
bool vysted::takeReaders() {
    // The whole list is built before the record is touched, so a bad entry leaves cislosn as it
    // was. "3; 7" gives ",03,07"; an empty field gives an empty list and passes. Order and
    // duplicates stay as typed.
    QString kept;
    for (const QString& part : readers_.split(QRegularExpression("[,; ]+"), Qt::SkipEmptyParts)) {
        bool number = false;
        const int reader = part.toInt(&number);
        // The stored form has two digits for a reader, so 100 is refused, as are 0 and "3a".
        if (!number || reader < 1 || reader > 99) {
            Chyba("STAVY", 41);
            return false;
        }
        kept += "," + zeroPadded(reader, 2);
    }
    record().set(st::cislosn, kept);
    return true;
}

void vysted::ulozakce() {
    // The old place comes from stored(), because record() already holds the new one: a state moved
    // from 2 to 5 passes both numbers. A new state has no old place and passes 0 with the last
    // argument true.
    renumberStates(table(), st::stav, st::poradi, record()[st::stav], aktdokl ? int(stored()[st::poradi]) : 0,
                   record()[st::poradi], !aktdokl);
}

} // namespace tavelorn
