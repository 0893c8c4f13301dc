/*
 * Makes the statement window qvt02 creatable by name, from two strings and a value.
 */
#include "wire/statements/registration.h"

#include "platform/formula/registry.h"
#include "wire/statements/statement_window.h"

namespace tavelorn {

void registerOperationStatements(Registry& names) {
    names.window<qvt02, QString, QString, Value>("qvt02");
}

} // namespace tavelorn
