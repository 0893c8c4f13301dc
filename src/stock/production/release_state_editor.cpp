#include "stock/production/release_state_editor.h"

#include "core/look_ups/value_lists.h"
#include "handles/state_definition.h"
#include "handles/sypole.h"
#include "handles/syprav.h"
#include "platform/forms/lists/combo_box.h"
#include "platform/forms/lists/items.h"
#include "ui/combos/code_combos.h"

#include <algorithm>

namespace tavelorn {
namespace {

namespace st = state_definition;

/// The descriptions and codes of a value list of SYPOLE00, with the stored code when the list lacks it, so
/// that an action no longer offered is still shown.
Items valueList(const QString& kind, const QString& stored) {
    Items items;
    Cursor rows = openTable(sypole::table, "polekod");
    bool listed = false;
    for (const Record& row : rows.startingWith(kind)) {
        if (QString(row[sypole::typpole]).trimmed() != kind)
            continue;
        const QString code = QString(row[sypole::kod]).trimmed();
        listed = listed || code == stored.trimmed();
        items.add(Item{row[sypole::popis], Value(code)});
    }
    if (items.count() == 0)
        items.add(Item{Value(QString()), Value(QString())});
    if (!listed && !stored.trimmed().isEmpty())
        items.add(Item{Value(stored.trimmed()), Value(stored.trimmed())});
    return items;
}

} // namespace

int renumbered(int place, int before, int after, bool inserted) {
    if (place == 0)
        return 0;
    if (inserted)
        return after != 0 && place >= after ? place + 1 : place;
    if (before == after)
        return place;
    const int lo = std::min(before, after), hi = std::max(before, after);
    if (lo == 0)
        return place >= hi ? place + (after == 0 ? -1 : 1) : place;
    if (place < lo || place > hi)
        return place;
    return place + (after == lo ? 1 : -1);
}

vysted::vysted(const EditorCall& call) : baseedit(call, "Definice výrobního stavu", KeyCheck{st::stav}) {}

int vysted::highest() {
    int highest = 0;
    Cursor all = table().clone();
    for (bool more = all.top(); more; more = all.next())
        highest = std::max(highest, int(all[st::poradi]));
    return highest;
}

void vysted::initform() {
    highest_ = highest();
    if (!aktdokl) {
        record().set(st::poradi, highest_ + 1);
        record().set(st::typzmen, 1);
    }
}

Layout vysted::fields() {
    // The layout comes before initform(), so the limit is found here.
    const int limit = aktdokl ? highest() : highest() + 1;
    const auto actions = [this](Field<QString> code, const QString& kind) -> ComboBox& {
        return field<maincombo>(code)
            .items([this, code, kind] { return valueList(kind, record()[code]); })
            .columns({{"Popis", 40}, {"Kód", 20}})
            .boundColumn(1)
            .shownColumn(0);
    };
    const auto states = [this] { return table().clone(); };
    const auto follower = [this](const Record& state) {
        return int(state[st::poradi]) != 0 && state[st::stav] != record()[st::stav];
    };
    const auto phase = [this](Field<bool> flag, const char* caption) -> CheckBox& {
        return field<CheckBox>(flag).caption(caption);
    };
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
        Group{" Charakteristika stavu ", phase(st::predvyd, "Před výdejem komponent"),
              phase(st::prubvyd, "V rámci výdeje komponent"), phase(st::povyd, "Po výdeji komponent"),
              phase(st::poprij, "Po příjmu výrobku")},
        Form{
            {field(st::ptext).width(60).enabled([this] { return int(record()[st::pskok]) != 0; })},
            {field<CheckBox>(st::ripr).caption("Zařazeno do řízení průchodu")},
            {"Stavy průchodu",
             field(st::riprstavy).width(50).enabled([this] { return bool(record()[st::ripr]); })},
        },
    };
}

void vysted::ulozakce() {
    const int before = aktdokl ? int(stored()[st::poradi]) : 0;
    const int after = record()[st::poradi];
    const QString own = record()[st::stav];
    Cursor others = table().clone();
    for (bool more = others.top(); more; more = others.next()) {
        if (others[st::stav] == own)
            continue;
        const int place = others[st::poradi];
        const int next = renumbered(place, before, after, !aktdokl);
        if (next != place)
            others.update({{st::poradi, next}});
    }
}

} // namespace tavelorn
