/*
 * Decides whether an edited row may be saved. `accepts` first looks for an empty required field,
 * and the table is searched for another row with the same key only when none is missing. Either
 * failure goes through `refuse`, which shows the message, moves the focus and yields false.
 */
#include "codelists/editors/key_check.h"

#include "core/messages.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"

namespace tavelorn {
namespace {

constexpr int emptyKey = 1, duplicateKey = 2; // messages of the group XXCISL

bool refuse(int message, Window& window, FieldHandle field) {
    Chyba("XXCISL", message);
    if (Control* control = window.find(field.name()))
        control->setFocus();
    return false;
}

} // namespace

bool KeyCheck::accepts(Window& window, const Cursor& table, RecordNumber own) const {
    if (const std::optional<FieldHandle> missing = missingIn(window.record()))
        return refuse(emptyKey, window, *missing);
    // `front()` is reached only with a filled key list, since `isTaken` answers false for an empty
    // one.
    return !isTaken(window.record(), table, own) || refuse(duplicateKey, window, key_.front());
}

std::optional<FieldHandle> KeyCheck::missingIn(const Record& row) const {
    const auto isEmpty = [&](FieldHandle field) { return row.value(field.name()).isEmpty(); };
    const auto first = std::ranges::find_if(required_, isEmpty);
    // With `anyWillDo_` a row fails only when all required fields are empty: `typ` empty and
    // `poradi` filled passes, both empty reports `typ`, the first.
    if (first == required_.end() || (anyWillDo_ && !std::ranges::all_of(required_, isEmpty)))
        return std::nullopt;
    return *first;
}

bool KeyCheck::isTaken(const Record& row, const Cursor& table, RecordNumber own) const {
    // Without this the formula would be just `RECNO() <> _own`, and any other row would count as a
    // duplicate.
    if (key_.empty())
        return false;
    // A formula, unlike a lambda, lets the table's order narrow what is read.
    QString text = "RECNO() <> _own";
    for (const FieldHandle field : key_)
        text += QString(" .AND. %1 == _%1").arg(field.name());
    Formula sameKey = Formula(text).with("_own", own);
    // The bound names must match those written into the text above, `_` and the field's name.
    for (const FieldHandle field : key_)
        sameKey = sameKey.with(u'_' + field.name(), row.paddedAt(row.structure().indexOf(field.id())));
    return table.clone().locateFor(sameKey);
}

bool settingAccepts(const QString& function, const Window& window) {
    return function.isEmpty() || !registry().call(function, {window.publicName()}).isEmpty();
}

} // namespace tavelorn
