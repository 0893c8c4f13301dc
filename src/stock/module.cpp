/*
 * Puts the stock windows, item layouts and routines into the registry under the text names by
 * which they are called. Document windows are created from a call built out of the raw arguments,
 * item windows from a layout function. Routines working on an open order receive the name of its
 * form set and look the document up first. The names become available once `registerStock` has
 * run.
 */
#include "stock/module.h"

#include "documents/framework/item_layout.h"
#include "platform/formula/registry.h"
#include "stock/assembly/assembly.h"
#include "stock/assembly/assembly_items.h"
#include "stock/assembly/set_code_window.h"
#include "stock/internal/internal_document.h"
#include "stock/internal/internal_items.h"
#include "stock/internal/statement_document.h"
#include "stock/production/from_orders.h"
#include "stock/production/levels.h"
#include "stock/production/production_fill.h"
#include "stock/production/production_items.h"
#include "stock/production/production_order.h"
#include "stock/production/release_state_editor.h"
#include "stock/replenish/replenish_window.h"
#include "stock/transfers/transfer.h"
#include "stock/transfers/transfer_items.h"

namespace tavelorn {

namespace {

/// `impstav` and `imppozad`(name, item table kind, work alias, document object, location, mode). The work
/// alias is always the document's own item copy, which the document object brings.
template <class ReplenishClass>
void registerReplenish(Registry& names, const QString& className) {
    // One template serves both replenishing windows, so a change in the meaning of an argument
    // position affects the two alike.
    names.objectClass(className, [](std::span<Value> arguments) {
        // An argument that is absent or not text reads as an empty string, so a shorter call still
        // creates the window: with three arguments the document name, location and mode are all
        // empty.
        const auto text = [&](std::size_t k) {
            return k < arguments.size() && arguments[k].is(ValueType::Text) ? arguments[k].text().trimmed()
                                                                            : QString();
        };
        // Position 2, the work alias, is skipped on purpose; the positions after it must not be
        // shifted.
        return Window::createForName<ReplenishClass>(text(0), ReplenishCall{.soubtyp = text(1),
                                                                            .document = documentOf(text(3)),
                                                                            .location = text(4),
                                                                            .mode = text(5)});
    });
}

} // namespace

void registerStock(Registry& names) {
    registerReplenish<impstav>(names, "impstav");
    registerReplenish<imppozad>(names, "imppozad");
    // The arguments go on unparsed, and `DocumentCall::from` gives them their meaning, here and
    // for the other document windows below.
    names.objectClass("spdoklad01", [](std::span<Value> arguments) {
        return Window::createForName<spdoklad01>(DocumentCall::from(arguments));
    });
    // The function is registered, not a finished layout, so its name must stay tied to one that
    // returns an `ItemLayout`.
    registerItemWindow(names, "sppol01", &sppol01);
    registerItemWindow(names, "sppols2", &sppols2);
    registerItemWindow(names, "sppold2", &sppold2);
    registerItemWindow(names, "sppolt1", &sppolt1);
    names.objectClass("iddoklad01", [](std::span<Value> arguments) {
        return Window::createForName<iddoklad01>(DocumentCall::from(arguments));
    });
    // Takes the same call as `iddoklad01`, its base class, but under its own name, so the name
    // decides which header page opens.
    names.objectClass("iddoklad05", [](std::span<Value> arguments) {
        return Window::createForName<iddoklad05>(DocumentCall::from(arguments));
    });
    registerItemWindow(names, "idpol01", &idpol01);
    names.objectClass("jmdoklad01", [](std::span<Value> arguments) {
        return Window::createForName<jmdoklad01>(DocumentCall::from(arguments));
    });
    registerItemWindow(names, "jmpol01", &jmpol01);
    // The third argument is accepted so that calls with a filter still match, but it is not passed
    // on to the window.
    names.objectClass("improzklkod",
                      [](const QString& name, const QString& document, const Value& /*filter*/) {
                          return Window::createForName<improzklkod>(name, document);
                      });
    names.objectClass("vydoklad01", [](std::span<Value> arguments) {
        return Window::createForName<vydoklad01>(DocumentCall::from(arguments));
    });
    registerItemWindow(names, "vypol01", &vypol01);
    names.window<vyreze, QString, QString, QString, Value, Value, QString>("vyreze");
    registerItemWindow(names, "vypols1", &vypols1);
    registerItemWindow(names, "vypols2", &vypols2);
    registerProductionItemControls();
    registerEditor<vysted>(names, "vysted");
    // A form set that leads to no document makes this routine and PLNOBJKOMP do nothing, without
    // an error.
    names.routine("PLNOBJDOC", [](const QString& formSet) {
        if (EditedDocument* order = documentOf(formSet))
            PLNOBJDOC(*order);
    });
    names.routine("PLNOBJKOMP", [](const QString& formSet, const QString& request) {
        if (EditedDocument* order = documentOf(formSet))
            PLNOBJKOMP(*order, request);
    });
    // Registered by address, so the function's own parameters and result are what callers of the
    // name get.
    names.routine("VYKONCENA", &VYKONCENA);
    // The after-save programs that a unit of received orders may name in POULOZENI.
    names.routine("VYROBAZOBJ", &VYROBAZOBJ);
    names.routine("VYROBAZVYROBY", &VYROBAZVYROBY);
    // The wrapper exists to turn the text of the production number into a `DocumentNumber`;
    // difference and item pass through unchanged.
    names.routine("AKTUALIZUJMNOZSTVINAVP",
                  [](const QString& production, Decimal difference, const QString& item) {
                      return AKTUALIZUJMNOZSTVINAVP(DocumentNumber(production), difference, item);
                  });
    names.routine("VYBERZDOC", [](const QString& formSet) {
        EditedDocument* order = documentOf(formSet);
        // The absence of a document is an error here, unlike in the two filling routines, because
        // the caller waits for an answer.
        if (!order)
            throw Error("VYBERZDOC patří k výrobnímu příkazu.");
        // The window's name is the part before the first dot: vy1.doc gives vy1. The cast yields
        // null when no such window is found or it is of another class, and the routine then goes
        // on without it.
        const auto window = std::dynamic_pointer_cast<vydoklad01>(Window::named(formSet.section(u'.', 0, 0)));
        // Without a window the count starts at 1. VYBERZDOC gets the variable itself, and its
        // value is handed back to the window even when the result is false.
        int copies = window ? window->copies() : 1;
        const bool chosen = VYBERZDOC(*order, copies);
        if (window)
            window->setCopies(copies);
        return chosen;
    });
}

} // namespace tavelorn
