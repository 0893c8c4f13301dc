/*
 * Makes the request exchange callable by name: each routine name is tied to a function, and
 * arguments left out are filled in before the call.
 */
#include "exchange/requests/requests.h"

#include "exchange/requests/request_checks.h"
#include "exchange/requests/request_export.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void registerRequestExchange(Registry& names) {
    names.routine("EXPKONTPZ", [](std::optional<QString> location, std::optional<QString> file) {
        return EXPKONTPZ(location.value_or(""), file.value_or(""));
    });
    names.routine("IMPKONTRPZ", [](std::optional<QString> file) { return IMPKONTRPZ(file.value_or("")); });
    // A missing export number arrives as an empty value, for which eximnavi answers 0 without
    // doing anything.
    names.routine("eximnavi", [](std::optional<QString> document, std::optional<Value> exportNumber) {
        return eximnavi(document.value_or(""), exportNumber.value_or(Value()));
    });
    names.routine("EXPPOZADAVKU", &EXPPOZADAVKU);
    names.routine("EXPCENY", [](std::optional<QString> file) { return EXPCENY(file.value_or("")); });
}

} // namespace tavelorn
