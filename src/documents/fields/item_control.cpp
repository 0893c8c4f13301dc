/*
 * Helps item fields with three things: a binding that prefers a typed value to the computed one,
 * the test for fast entry, and a focus jump through a list of names.
 */
#include "documents/fields/item_control.h"

#include "core/access/rights.h"
#include "handles/skpzhb.h"
#include "platform/forms/window.h"

namespace tavelorn {

// `typed` is held by reference and must outlive the binding; once it is reset, reading computes
// again.
Binding typedOver(std::function<Value()> compute, std::optional<Value>& typed) {
    Binding binding;
    binding.read = [compute, &typed]() -> std::optional<Value> { return typed ? *typed : compute(); };
    binding.write = [&typed](const Value& value) { typed = value; };
    return binding;
}

bool worksFast(const EditedItem& entry) {
    const Record& item = entry.item;
    if (item.has(skpzhb::ucstr) && item[skpzhb::ucstr])
        return false;
    return Ispris("ZRYCHLENI", placeOf(entry.unit()));
}

bool moveFocusTo(Control& from, const QStringList& names) {
    for (const QString& name : names) {
        Control* target = nullptr;
        // Climbs from the nearest container outwards, so the closest control of that name wins.
        for (Control* container = from.parent(); container && !target; container = container->parent())
            target = container->find(name);
        if (!target)
            target = from.window().find<Control>("detaily.cena." + name);
        if (target && target != &from && target->setFocus())
            return true;
    }
    return false;
}

} // namespace tavelorn
