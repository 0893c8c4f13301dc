/*
 * Binds the text names of the trade module to the windows, item layouts, field controls and
 * routines that carry them out, so that other code can ask for them by name. Document windows are
 * bound to factories that build them from a list of arguments, item windows to the functions that
 * return their layouts, and routines to plain functions or thin wrappers. The names are a
 * contract: layouts such as fppol01 refer to controls by the same strings, so renaming one here
 * means renaming it there too.
 */
#include "trade/module.h"

#include "documents/fields/items/quantity_field.h"
#include "documents/framework/field_controls.h"
#include "documents/framework/item_layout.h"
#include "platform/formula/registry.h"
#include "trade/common/delivery_permit.h"
#include "trade/common/document_copy.h"
#include "trade/common/item_routines.h"
#include "trade/deliveries/delivery_note.h"
#include "trade/deliveries/delivery_note_items.h"
#include "trade/direct_sale/change_calculator.h"
#include "trade/direct_sale/counter_document.h"
#include "trade/direct_sale/direct_sale_items.h"
#include "trade/direct_sale/keypad_screen.h"
#include "trade/invoices/issued_invoice.h"
#include "trade/invoices/issued_invoice_items.h"
#include "trade/invoices/order_invoicing.h"
#include "trade/invoices/received_invoice.h"
#include "trade/invoices/received_invoice_items.h"
#include "trade/invoices/undelivered_invoices.h"
#include "trade/orders/ls_document.h"
#include "trade/orders/order_case.h"
#include "trade/orders/order_document.h"
#include "trade/orders/order_items.h"
#include "trade/orders/order_register.h"
#include "trade/orders/order_takeover.h"
#include "trade/orders/reservation_release.h"
#include "trade/packages/package_window.h"
#include "trade/packages/parcels_from_documents.h"

namespace tavelorn {

void registerTrade(Registry& names) {
    // The arguments arrive as an untyped list, and DocumentCall::from turns them into the single
    // value that the window is made from. The other document windows below follow the same
    // pattern.
    names.objectClass("fvdoklad01", [](std::span<Value> arguments) {
        return Window::createForName<fvdoklad01>(DocumentCall::from(arguments));
    });
    names.objectClass("fpdoklad01", [](std::span<Value> arguments) {
        return Window::createForName<fpdoklad01>(DocumentCall::from(arguments));
    });
    // The function itself is handed over, not a finished layout, so nothing is built at this
    // point.
    registerItemWindow(names, "fppol01", &fppol01);
    registerItemWindow(names, "fppols1", &fppols1);
    registerItemWindow(names, "fppols2", &fppols2);
    registerItemWindow(names, "fppols3", &fppols3);
    // This is the control that fppol01 names for its field typceny. Field controls are registered
    // without passing the registry given to this function.
    registerFieldControl("fptypceny", &priceEntryMode);
    // The types after the window class are those of the arguments it is opened with, in their
    // order, so they have to follow its constructor.
    names.window<evspmodul, QString, QString, QString>("evspmodul");
    names.objectClass("opdoklad01", [](std::span<Value> arguments) {
        return Window::createForName<opdoklad01>(DocumentCall::from(arguments));
    });
    names.objectClass("opdoklad04", [](std::span<Value> arguments) {
        return Window::createForName<opdoklad04>(DocumentCall::from(arguments));
    });
    names.objectClass("lsdoklad01", [](std::span<Value> arguments) {
        return Window::createForName<lsdoklad01>(DocumentCall::from(arguments));
    });
    names.objectClass("ovdoklad01", [](std::span<Value> arguments) {
        return Window::createForName<ovdoklad01>(DocumentCall::from(arguments));
    });
    registerItemWindow(names, "oppol01", &oppol01);
    registerItemWindow(names, "ovpol01", &ovpol01);
    registerItemWindow(names, "oppold2", &oppold2);
    registerItemWindow(names, "oppolt1", &oppolt1);
    registerItemWindow(names, "oppolt2", &oppolt2);
    registerItemWindow(names, "oppols2", &oppols2);
    registerItemWindow(names, "oppols3", &oppols3);
    registerItemWindow(names, "oppols5", &oppols5);
    registerItemWindow(names, "oppolp1", &oppolp1);
    // The control name differs from the function behind it; a layout has to use the quoted name.
    registerFieldControl("opdistjedn", &unitsOfGoodsBox);
    // Routines given as a bare function are called with the parameters of that function, so a
    // change of its signature also changes what callers by name must pass.
    names.routine("ARSNIZREZE", &ARSNIZREZE);
    names.routine("EVVSNIZREZ", &EVVSNIZREZ);
    names.routine("PREBEROBJEDNAVKU", &PREBEROBJEDNAVKU);
    names.routine("VYBERFAKOBJ", &VYBERFAKOBJ);
    names.routine("KOPIRUJDOKLAD", &KOPIRUJDOKLAD);
    names.routine("POVDODANI", &POVDODANI);
    // Takes the set number and the location, both as text; an empty location means all of them.
    names.routine("DODEJ_NEDODANE_FA", &DODEJ_NEDODANE_FA);
    names.routine("KCENYPOL", &KCENYPOL);
    names.routine("PLNQFNSKPKOD", &PLNQFNSKPKOD);
    names.routine("VRATPOLROZKLAD", &VRATPOLROZKLAD);
    registerItemWindow(names, "oppols1", &oppols1);
    registerItemWindow(names, "ovpols1", &ovpols1);
    registerItemWindow(names, "ovpols2", &ovpols2);
    registerItemWindow(names, "ovpols3", &ovpols3);
    // The received invoice's layouts start from this one, by calling the function directly and not
    // through the registered name.
    registerItemWindow(names, "fvpol01", &fvpol01);
    registerItemWindow(names, "fvpols1", &fvpols1);
    registerItemWindow(names, "fvpols2", &fvpols2);
    registerItemWindow(names, "fvpols3", &fvpols3);
    registerItemWindow(names, "fvpolt1", &fvpolt1);
    registerItemWindow(names, "fvpolt2", &fvpolt2);
    names.objectClass("dldoklad01", [](std::span<Value> arguments) {
        return Window::createForName<dldoklad01>(DocumentCall::from(arguments));
    });
    registerFieldControl("dldistjedn", &distributionUnitBox);
    // The quantity of a line priced per distribution unit leaves the distribution quantity as typed.
    registerFieldControl("polmnozdist", [](const QString& name) -> Control& {
        // The layout fppols3 gives this control to its quantity field. It is the ordinary polmnoz
        // with one setting changed, so other changes to polmnoz reach it as well.
        return field<polmnoz>(name).keepsDistributionQuantity();
    });
    names.objectClass("ppdoklad01", [](std::span<Value> arguments) {
        return Window::createForName<ppdoklad01>(DocumentCall::from(arguments));
    });
    names.objectClass("ppdoklad02", [](std::span<Value> arguments) {
        return Window::createForName<ppdoklad02>(DocumentCall::from(arguments));
    });
    names.objectClass("ppdoklad03", [](std::span<Value> arguments) {
        return Window::createForName<ppdoklad03>(DocumentCall::from(arguments));
    });
    registerItemWindow(names, "pppol01", &pppol01);
    registerItemWindow(names, "pppols1", &pppols1);
    registerItemWindow(names, "pppols2", &pppols2);
    registerItemWindow(names, "pppols3", &pppols3);
    registerItemWindow(names, "pppolt1", &pppolt1);
    registerItemWindow(names, "pppolt2", &pppolt2);
    names.window<pocitadlo, Decimal, QString, QString>("pocitadlo");
    // Unlike the document windows, this one takes three separate arguments. The last two come as
    // plain values, because they may be empty.
    names.objectClass("dlpol01", [](const QString& typpol, const Value& key, const Value& readOnly) {
        // An empty key becomes an empty text. An empty readOnly counts as false, and the test
        // before it keeps the conversion to bool away from an empty value.
        return Window::createForName<dlpol01>(typpol, key.isEmpty() ? QString() : key.as<QString>(),
                                              !readOnly.isEmpty() && readOnly.as<bool>());
    });
    names.window<balikmodul, QString, QString>("balikmodul");
    names.routine("GENBALIKY", &GENBALIKY);
    // After-save programs that a unit's POULOZENI may name, and a count for formulas.
    names.routine("ZABALPOL", [](std::optional<QString> kind, std::optional<QString> doklad) {
        // Arguments left out become empty texts, so a caller may give the name alone; the wrapper
        // itself returns nothing.
        ZABALPOL(kind.value_or(""), doklad.value_or(""));
    });
    names.routine("BALPPLPOL", [](std::optional<QString> kind, std::optional<QString> doklad,
                                  std::optional<QString> prefix) {
        // The prefix can be left out as well: a call with kind and document alone passes an empty
        // text as the third argument.
        BALPPLPOL(kind.value_or(""), doklad.value_or(""), prefix.value_or(""));
    });
    // Registered without a wrapper, unlike the two programs above, so its result goes back to the
    // formula.
    names.routine("VRATPOCBAL", &VRATPOCBAL);
    // The fourth argument is a bool among texts, so the position of each argument matters to
    // callers.
    names.window<balikdoklad, QString, QString, QString, bool, QString>("balikdoklad");
}

} // namespace tavelorn
