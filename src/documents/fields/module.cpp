#include "documents/fields/module.h"

#include "documents/fields/items/item_identity.h"
#include "platform/formula/registry.h"

namespace tavelorn {
namespace {

/// An item hook is given the path of the item window, and works on the item that it edits.
auto itemHook(bool (*check)(ItemEntry&)) {
    return [check](const QString& path) {
        ItemEntry* entry = itemEntryOf(path);
        if (!entry)
            throw Error(QString("Okno položky %1 není otevřené.").arg(path));
        return check(*entry);
    };
}

} // namespace

void registerFields(Registry& names) {
    names.routine("V_TYP", itemHook(&acceptType));
    names.routine("V_KOD", itemHook(&acceptCode));
    names.routine("V_LOKACE", itemHook(&acceptLocation));
}

} // namespace tavelorn
