#include "bank/module.h"

#include "bank/cash/cash_document.h"
#include "bank/cash/cash_register.h"
#include "bank/open_items/assignment_window.h"
#include "bank/open_items/matching_document.h"
#include "bank/open_items/matching_register.h"
#include "bank/payments/advance_document.h"
#include "bank/payments/advance_items.h"
#include "bank/payments/document_payments.h"
#include "bank/payments/payment_transfer_document.h"
#include "bank/payments/transfer_register.h"
#include "bank/statements/bank_register.h"
#include "bank/statements/bank_statement.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void registerBank(Registry& names) {
    names.window<evusrsmodul, QString, QString, QString>("evusrsmodul");
    names.objectClass("rsdoklad01", [](std::span<Value> arguments) {
        return Window::createForName<rsdoklad01>(DocumentCall::from(arguments));
    });
    names.window<ucprir01, QString, QString, QString, Value, Value, bool>("ucprir01");
    names.window<evupmodul, QString, QString, QString>("evupmodul");
    names.objectClass("podoklad01", [](std::span<Value> arguments) {
        return Window::createForName<podoklad01>(DocumentCall::from(arguments));
    });
    names.objectClass("podoklad02", [](std::span<Value> arguments) {
        return Window::createForName<podoklad02>(DocumentCall::from(arguments));
    });
    names.objectClass("evudoklad01", [](std::span<Value> arguments) {
        return Window::createForName<evudoklad01>(DocumentCall::from(arguments));
        names.window<evuumodul, QString, QString, QString>("evuumodul");
        names.routine("PLATDOKLAD", &PLATDOKLAD);
        names.routine("UHRAD_PLATBU", &UHRAD_PLATBU);
        names.routine("POZOBJ", &POZOBJ);
        names.routine("KZUCTZAL", &KZUCTZAL);
        names.objectClass("zadoklad01", [](std::span<Value> arguments) {
            return Window::createForName<zadoklad01>(DocumentCall::from(arguments));
        });
        names.objectClass("upvdoklad01", [](std::span<Value> arguments) {
            return Window::createForName<upvdoklad01>(DocumentCall::from(arguments));
        });
        names.window<evubmodul, QString, QString, QString>("evubmodul");
        names.objectClass("badoklad01", [](std::span<Value> arguments) {
            return Window::createForName<badoklad01>(DocumentCall::from(arguments));
        });
}

} // namespace tavelorn
