#include "documents/fields/module.h"

#include "documents/fields/items/item_identity.h"
#include "documents/fields/items/item_prices.h"
#include "documents/fields/items/item_quantity.h"
#include "documents/fields/items/item_terms.h"
#include "platform/formula/registry.h"

namespace tavelorn {
namespace {

/// An item hook is given the path of the item window, and works on the item that it edits.
template <class Check>
auto itemHook(Check check) {
    return [check](const QString& path) {
        EditedItem* entry = editedItemOf(path);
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
    names.routine("V_DJCENA", itemHook([](EditedItem& entry) { return acceptUnitPrice(entry); }));
    names.routine("V_DCENA", itemHook([](EditedItem& entry) { return acceptTotal(entry); }));
    names.routine("V_DCENADPH", itemHook(&acceptVat));
    names.routine("V_SLEVA", itemHook([](EditedItem& entry) { return acceptDiscount(entry); }));
    names.routine("V_DPHKOD", itemHook([](EditedItem& entry) {
                      return acceptVatCode(entry, {.grossEntry = entry.bezdph.value_or(false)});
                  }));
    // Flags come as 1 or 0, since logical arguments do not reach a hook.
    names.routine("V_MNOZ", [](const QString& path, std::optional<Decimal> keepsDistributionQuantity,
                               std::optional<Decimal> pricesPerDistributionUnit) {
        return itemHook([&](EditedItem& entry) {
            return acceptQuantity(entry,
                                  {.keepsDistributionQuantity = keepsDistributionQuantity.value_or(0) != 0,
                                   .pricesPerDistributionUnit = pricesPerDistributionUnit.value_or(0) != 0});
        })(path);
    });
}

} // namespace tavelorn
