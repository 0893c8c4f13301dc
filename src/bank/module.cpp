#include "bank/module.h"

#include "bank/statements/bank_register.h"
#include "bank/statements/bank_statement.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void registerBank(Registry& names) {
    names.window<evubmodul, QString, QString, QString>("evubmodul");
    names.objectClass("badoklad01", [](std::span<Value> arguments) {
        return Window::createForName<badoklad01>(DocumentCall::from(arguments));
    });
}

} // namespace tavelorn
