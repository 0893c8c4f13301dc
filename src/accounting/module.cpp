/*
 * Binds the accounting editors, lists, windows, document classes and asset routines to the string
 * names under which a Registry knows them. registerAccounting is the one entry point; it registers
 * the classes itself and hands the asset routines to registerDepreciation. Where a call by name
 * does not fit the C++ signature, a small lambda stands between: it fills in defaults, drops
 * arguments that are not used, or turns loose values into constructor arguments. The lambdas run
 * when a name is called, not while it is registered, so whatever they read from the session is the
 * state at the call.
 */
#include "accounting/module.h"

#include "accounting/asset_card_editor.h"
#include "accounting/assets/asset_card.h"
#include "accounting/assets/asset_register.h"
#include "accounting/assets/cards_from_document.h"
#include "accounting/assets/depreciation.h"
#include "accounting/assets/depreciation_runs.h"
#include "accounting/assets/depreciation_windows.h"
#include "accounting/assets/small_asset_record.h"
#include "accounting/codelists/account_editor.h"
#include "accounting/codelists/account_list.h"
#include "accounting/codelists/correction_item_choice.h"
#include "accounting/codelists/currency_editor.h"
#include "accounting/codelists/group_editors.h"
#include "accounting/codelists/payment_order_editor.h"
#include "accounting/codelists/small_lists.h"
#include "accounting/codelists/statement_editors.h"
#include "accounting/codelists/stock_lists.h"
#include "accounting/codelists/travel_editors.h"
#include "accounting/codelists/vat_editors.h"
#include "accounting/codelists/work_statement_editor.h"
#include "accounting/codelists/work_statement_list.h"
#include "accounting/cost_centre_editor.h"
#include "accounting/documents/accounting_document.h"
#include "accounting/documents/accounting_registers.h"
#include "accounting/revaluation/exchange_differences_window.h"
#include "accounting/tax_history_editor.h"
#include "accounting/travel/travel_item_window.h"
#include "accounting/travel/travel_order.h"
#include "accounting/travel/travel_register.h"
#include "core/context/session.h"

namespace tavelorn {

namespace {

// An empty rounding mode becomes "N", while one such as "R" passes unchanged. Both routines that
// take a rounding go through here, so they share one default.
QString roundingOr(const QString& mode) {
    return mode.isEmpty() ? QStringLiteral("N") : mode;
}

// A function whose own signature suits the callers is registered by its address; one that needs
// defaults or takes surplus arguments gets a lambda, whose parameter list is then what callers
// must match.
void registerDepreciation(Registry& names) {
    names.routine("VRATODPIS", [](const DocumentNumber& card, Date date, const QString& mode, int places,
                                  const QString& rounding) {
        // The empty mode is replaced here as well as the empty rounding, so a call with both left
        // blank runs VRATODPIS with "C" and "N".
        return VRATODPIS(card, date, mode.isEmpty() ? QStringLiteral("C") : mode, places,
                         roundingOr(rounding));
    });
    // Layouts pass the aliases of tables they hold open; the tables are read from the store all the same.
    names.routine("VRATDANOVYODPIS",
                  [](const DocumentNumber& card, Date date, int places, const QString& rounding,
                     const QString&, const QString&, const QString&,
                     const QString&) { return VRATDANOVYODPIS(card, date, places, roundingOr(rounding)); });
    // Registered directly, so no argument is defaulted on the way: an empty one reaches the
    // function as it is.
    names.routine("POCETOBDOBI", &POCETOBDOBI);
    // The after-save program that POULOZENI of a unit of received invoices or internal documents may name.
    names.routine("KARTYDHM", &KARTYDHM);
    names.routine("JESPOLOBD", &JESPOLOBD);
    names.routine("GENTXTODPISPLAN", &GENTXTODPISPLAN);
    // The last four strings are accepted and ignored; the parameters have to stay so that calls
    // passing seven arguments still fit.
    names.routine("PREUCTUJ_MAJETEK",
                  [](const DocumentNumber& document, const DocumentNumber& card, const QString& group,
                     const QString&, const QString&, const QString&, const QString&) {
                      // The unit is built anew at each call from the session's current firm and
                      // accounting set. Building it once outside the lambda would tie later calls
                      // to whatever was set at registration.
                      return PREUCTUJ_MAJETEK(Unit(session().firm(), {.accounting = session().gucakt}),
                                              document, card, group);
                  });
}

} // namespace

// The string, not the class name, is the key of a lookup. A C++ class can be renamed freely, but
// changing its string breaks every caller that asks by the old one.
void registerAccounting(Registry& names) {
    // Here the key and the class differ: AccountList answers to "uctype".
    registerList<AccountList>(names, "uctype");
    registerEditor<uctyed>(names, "uctyed");
    registerEditor<ucmeed>(names, "ucmeed");
    registerEditor<ucpped>(names, "ucpped");
    registerEditor<uckped>(names, "uckped");
    registerEditor<uckzed>(names, "uckzed");
    registerEditor<uckodmed>(names, "uckodmed");
    registerEditor<ucdped>(names, "ucdped");
    registerEditor<ucvdphed>(names, "ucvdphed");
    registerEditor<ucvdpsed>(names, "ucvdpsed");
    registerEditor<ucvyed>(names, "ucvyed");
    registerEditor<ucvped>(names, "ucvped");
    registerEditor<ucvsed>(names, "ucvsed");
    registerEditor<ucfanled>(names, "ucfanled");
    registerEditor<ucfapled>(names, "ucfapled");
    registerEditor<ucpjed>(names, "ucpjed");
    registerEditor<uccptped>(names, "uccptped");
    registerEditor<uccpzeed>(names, "uccpzeed");
    registerEditor<ucckured>(names, "ucckured");
    registerEditor<ucpled>(names, "ucpled");
    registerEditor<ucbaed>(names, "ucbaed");
    registerEditor<skksed>(names, "skksed");
    registerEditor<skkscied>(names, "skkscied");
    registerEditor<uccpnaed>(names, "uccpnaed");
    registerEditor<uccpn1ed>(names, "uccpn1ed");
    registerEditor<syvykaed>(names, "syvykaed");
    registerList<syvyka>(names, "syvyka");
    registerEditor<skporeed>(names, "skporeed");
    registerEditor<skdeed>(names, "skdeed");
    // The types after the class are those of the arguments that a call by name passes on to the
    // window's constructor.
    names.window<skoprdl, QString, QString>("skoprdl");

    registerEditor<ucsted>(names, "ucsted");
    registerEditor<ucmdhied>(names, "ucmdhied");
    registerEditor<ucmevied>(names, "ucmevied");
    registerDepreciation(names);

    names.window<evumodul, QString, QString, QString>("evumodul");
    names.window<evusmodul, QString, QString, QString>("evusmodul");
    names.window<evimmodul, QString, QString, QString>("evimmodul");
    names.window<odpisydanove, QString>("odpisydanove");
    names.window<odpisymajetku, QString>("odpisymajetku");
    names.window<zmenamajetku, QString>("zmenamajetku");
    // The document windows take their arguments as one span, which DocumentCall::from reads,
    // instead of having the argument types fixed in a template list as the plain windows do.
    names.objectClass("imdoklad01", [](std::span<Value> arguments) {
        return Window::createForName<imdoklad01>(DocumentCall::from(arguments));
    });
    names.objectClass("dmdoklad01", [](std::span<Value> arguments) {
        return Window::createForName<dmdoklad01>(DocumentCall::from(arguments));
    });
    names.window<evcpmodul, QString, QString, QString>("evcpmodul");
    // The one argument is the module whose unit receives the differences; the constructor replaces
    // a blank one with "UD".
    names.window<dohadnekurzy, QString>("dohadnekurzy");
    names.objectClass("uddoklad01", [](std::span<Value> arguments) {
        return Window::createForName<uddoklad01>(DocumentCall::from(arguments));
    });
    names.objectClass("cpdoklad01", [](std::span<Value> arguments) {
        return Window::createForName<cpdoklad01>(DocumentCall::from(arguments));
    });
    // The key and the read-only flag come as Value because either may be empty. Each is tested
    // before it is converted: an empty key becomes an empty string, and an empty flag means that
    // the item can be edited.
    names.objectClass("cppol01", [](const QString& typpol, const Value& key, const Value& readOnly) {
        return Window::createForName<cppol01>(typpol, key.isEmpty() ? QString() : key.as<QString>(),
                                              !readOnly.isEmpty() && readOnly.as<bool>());
    });
}

} // namespace tavelorn
