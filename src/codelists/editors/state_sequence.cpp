/*
 * Keeps the places of a unit's states in an unbroken sequence and serves the combo boxes of value
 * lists. `renumberStates` walks the rows and asks `renumbered` for the new place of each;
 * `takeTypedCode` asks `valueListWith` whether a typed text is already on offer.
 */
#include "codelists/editors/state_sequence.h"

#include "core/context/unit.h"
#include "handles/sypole.h"
#include "platform/forms/controls/control.h"
#include "platform/values/text.h"

#include <algorithm>

namespace tavelorn {

int renumbered(int place, int before, int after, bool inserted) {
    if (place == 0)
        return 0;
    // `before` does not matter for a new state: inserted at 2, it turns 1, 2, 3 into 1, 3, 4, and
    // at 0 it moves nothing.
    if (inserted)
        return after != 0 && place >= after ? place + 1 : place;
    if (before == after)
        return place;
    const int lo = std::min(before, after), hi = std::max(before, after);
    // The state enters or leaves the sequence. Leaving place 2 turns 3 into 2; entering at 2 turns
    // 2 and 3 into 3 and 4.
    if (lo == 0)
        return place >= hi ? place + (after == 0 ? -1 : 1) : place;
    if (place < lo || place > hi)
        return place;
    // A move from 4 to 2 turns 2 and 3 into 3 and 4; a move from 2 to 4 turns 3 and 4 into 2 and
    // 3.
    return place + (after == lo ? 1 : -1);
}

int highestPlace(const Cursor& states, Field<int> place) {
    int highest = 0;
    Cursor all = states.clone();
    for (bool more = all.top(); more; more = all.next())
        highest = std::max(highest, int(all[place]));
    return highest;
}

void renumberStates(const Cursor& states, Field<QString> code, Field<int> place, const QString& own,
                    int before, int after, bool inserted) {
    Cursor others = states.clone();
    for (bool more = others.top(); more; more = others.next()) {
        // The moved state must be skipped: going from 4 to 2, its old place 4 would be shifted to
        // 5 like the rest.
        if (others[code] == own)
            continue;
        const int was = others[place];
        const int next = renumbered(was, before, after, inserted);
        if (next != was)
            others.update({{place, next}});
    }
}

Items valueListWith(const QString& kind, const QString& stored) {
    Items items;
    Cursor rows = openTable(sypole::table, "polekod");
    bool listed = false;
    for (const Record& row : rows.startingWith(kind)) {
        // The search by prefix also brings longer kinds that merely begin alike.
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

void takeTypedCode(Record& row, Field<QString> code, const QString& kind, Control& box) {
    const QString text = box.value().isEmpty() ? QString() : box.value().text().trimmed();
    const Items listed = valueListWith(kind, QString());
    // Column 0 holds the descriptions and column 1 the codes; a match in either leaves row and box
    // as they are.
    if (listed.indexOf(Value(text), 0) >= 0 || listed.indexOf(Value(text), 1) >= 0)
        return;
    row.set(code, upper(text));
    box.setValue(Value(upper(text)));
}

} // namespace tavelorn
