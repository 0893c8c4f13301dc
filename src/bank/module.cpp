#include "bank/module.h"

#include "bank/payments/advance_document.h"
#include "bank/payments/advance_items.h"
#include "bank/payments/document_payments.h"
#include "bank/payments/payment_transfer_document.h"
#include "bank/payments/transfer_register.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void registerBank(Registry& names) {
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
}

} // namespace tavelorn
