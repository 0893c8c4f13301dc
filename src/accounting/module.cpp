#include "accounting/module.h"

#include "accounting/asset_card_editor.h"
#include "accounting/codelists/account_editor.h"
#include "accounting/codelists/account_list.h"
#include "accounting/codelists/currency_editor.h"
#include "accounting/codelists/group_editors.h"
#include "accounting/codelists/payment_order_editor.h"
#include "accounting/codelists/small_lists.h"
#include "accounting/codelists/statement_editors.h"
#include "accounting/codelists/stock_lists.h"
#include "accounting/codelists/travel_editors.h"
#include "accounting/codelists/vat_editors.h"
#include "accounting/cost_centre_editor.h"
#include "accounting/documents/accounting_document.h"
#include "accounting/documents/accounting_registers.h"
#include "accounting/tax_history_editor.h"
#include "accounting/travel/travel_order.h"
#include "accounting/travel/travel_register.h"

namespace tavelorn {

void registerAccounting(Registry& names) {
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
    registerEditor<skporeed>(names, "skporeed");
    registerEditor<skdeed>(names, "skdeed");
    registerDetail<zslevydet>(names, "zslevydet");

    registerEditor<ucsted>(names, "ucsted");
    registerEditor<ucmdhied>(names, "ucmdhied");
    registerEditor<ucmevied>(names, "ucmevied");

    names.window<evumodul, QString, QString, QString>("evumodul");
    names.window<evusmodul, QString, QString, QString>("evusmodul");
    names.window<evcpmodul, QString, QString, QString>("evcpmodul");
    names.objectClass("uddoklad01", [](std::span<Value> arguments) {
        return Window::createForName<uddoklad01>(DocumentCall::from(arguments));
    });
    names.objectClass("cpdoklad01", [](std::span<Value> arguments) {
        return Window::createForName<cpdoklad01>(DocumentCall::from(arguments));
    });
}

} // namespace tavelorn
