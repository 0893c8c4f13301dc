/*
 * Makes the item boxes and their checks reachable by name. Class names lead to factories that
 * build the control for a field, and V_ names lead to accept functions, among them ones that the
 * boxes call themselves, so that hook and box share their rules. A hook receives a window path,
 * from which a wrapper finds the edited item before the check runs. The names have to be
 * registered before a layout or a hook row asks for them.
 */
#include "documents/fields/module.h"

#include "documents/fields/header/cost_controls.h"
#include "documents/fields/items/detail_controls.h"
#include "documents/fields/items/identity_fields.h"
#include "documents/fields/items/item_identity.h"
#include "documents/fields/items/item_prices.h"
#include "documents/fields/items/item_quantity.h"
#include "documents/fields/items/item_terms.h"
#include "documents/fields/items/item_uninvoiced.h"
#include "documents/fields/items/price_fields.h"
#include "documents/fields/items/quantity_field.h"
#include "documents/fields/items/quick_entry_fields.h"
#include "documents/fields/items/term_fields.h"
#include "documents/fields/items/uninvoiced_fields.h"
#include "documents/fields/items/unit_fields.h"
#include "documents/framework/field_controls.h"
#include "platform/formula/registry.h"

namespace tavelorn {
namespace {

/// An item hook is given the path of the item window, and works on the item that it edits.
template <class Check>
auto itemHook(Check check) {
    // The check is captured by value, since the routine is called after this function has
    // returned. A path with no open item window throws, so the check does not run without an item.
    return [check](const QString& path) {
        EditedItem* entry = editedItemOf(path);
        if (!entry)
            throw Error(QString("Okno položky %1 není otevřené.").arg(path));
        return check(*entry);
    };
}

template <class Class>
void control(const QString& className) {
    // The class is fixed at registration while the field name comes with each call, so one class
    // can serve fields of different names.
    registerFieldControl(className, [](const QString& name) -> Control& { return field<Class>(name); });
}

/// The control classes that the item layouts and quick entry name.
void registerItemControls() {
    control<poltyp>("poltyp");
    control<polkod>("polkod");
    control<pollokace>("pollokace");
    control<poleankod>("poleankod");
    // This control is made without a field name, so the name passed in is ignored and the template
    // above does not fit.
    registerFieldControl("polcisel", [](const QString&) -> Control& { return make<polcisel>(); });
    control<polmnoz>("polmnoz");
    control<poldjcena>("poldjcena");
    control<poldcena>("poldcena");
    control<poldcenabez>("poldcenabez");
    control<poldcenadph>("poldcenadph");
    control<polcena>("polcena");
    control<polcenabez>("polcenabez");
    control<polcenadph>("polcenadph");
    control<polucjcena>("polucjcena");
    control<polskcena>("polskcena");
    control<poldn>("poldn");
    control<polsleva>("polsleva");
    control<polsnc>("polsnc");
    control<poldphkod>("poldphkod");
    control<polsdph>("polsdph");
    control<poltypceny>("poltypceny");
    control<dokslevproc>("dokslevproc");
    control<dokpolkod>("dokpolkod");
    control<dokpolmnoz>("dokpolmnoz");
    control<polpopis>("polpopis");
    control<polmjedn>("polmjedn");
    control<poldistjedn>("poldistjedn");
    control<poldistmnoz>("poldistmnoz");
    control<polmnobje>("polmnobje");
    control<polmnreze>("polmnreze");
    control<polmnblok>("polmnblok");
    control<polmnpovo>("polmnpovo");
    control<polscislo>("polscislo");
    control<polneuctcelk>("polneuctcelk");
    control<polneuctcena>("polneuctcena");
    control<polneuctdph>("polneuctdph");
    control<polneuctmn>("polneuctmn");
    control<polstredisko>("polstredisko");
    control<polprojekt>("polprojekt");
    control<polzeme>("polzeme");
    control<polskp>("polskp");
}

} // namespace

void registerFields(Registry& names) {
    registerItemControls();
    names.routine("V_TYP", itemHook(&acceptType));
    names.routine("V_KOD", itemHook(&acceptCode));
    names.routine("V_LOKACE", itemHook(&acceptLocation));
    names.routine("V_DJCENA", itemHook([](EditedItem& entry) { return acceptUnitPrice(entry); }));
    names.routine("V_DCENA", itemHook([](EditedItem& entry) { return acceptTotal(entry); }));
    names.routine("V_DCENADPH", itemHook(&acceptVat));
    // The wrapper passes the item and nothing else, while the discount box gives acceptDiscount a
    // second argument; the lambda leaves that one out.
    names.routine("V_SLEVA", itemHook([](EditedItem& entry) { return acceptDiscount(entry); }));
    names.routine("V_NEUCTMN", itemHook(&acceptUninvoicedQuantity));
    // An unset bezdph counts as false, as in the VAT code box. Unlike the box, the hook does not
    // set fromField.
    names.routine("V_DPHKOD", itemHook([](EditedItem& entry) {
                      return acceptVatCode(entry, {.grossEntry = entry.bezdph.value_or(false)});
                  }));
    // Flags come as 1 or 0, since logical arguments do not reach a hook.
    names.routine("V_MNOZ", [](const QString& path, std::optional<Decimal> keepsDistributionQuantity,
                               std::optional<Decimal> pricesPerDistributionUnit) {
        // The wrapper is built and called in one expression, so the flags may be captured by
        // reference. A flag left out counts as 0: called with the path and a single 1, the hook
        // keeps the distribution quantity and does not price per distribution unit.
        return itemHook([&](EditedItem& entry) {
            return acceptQuantity(entry,
                                  {.keepsDistributionQuantity = keepsDistributionQuantity.value_or(0) != 0,
                                   .pricesPerDistributionUnit = pricesPerDistributionUnit.value_or(0) != 0});
        })(path);
    });
}

} // namespace tavelorn
