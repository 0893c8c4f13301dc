#include "service/documents/registration.h"

#include "documents/framework/basedoklad.h"
#include "platform/formula/registry.h"
#include "service/documents/service_document.h"
#include "service/items/service_items.h"
#include "service/register/service_invoicing.h"
#include "service/register/service_register.h"
#include "service/register/state_list.h"

namespace tavelorn {

void registerServiceDocuments(Registry& names) {
    names.objectClass("szdoklad01", [](std::span<Value> arguments) {
        return Window::createForName<szdoklad01>(DocumentCall::from(arguments));
    });
    names.objectClass("redoklad01", [](std::span<Value> arguments) {
        return Window::createForName<redoklad01>(DocumentCall::from(arguments));
    });
    registerServiceItems(names);
    names.window<evsszmodul, QString, QString, QString>("evsszmodul");
    registerList<szstav>(names, "szstav");
    names.routine("UCTUJSERVIS", [](const QString& document) {
        return bool(UCTUJSERVIS(DocumentNumber(document.trimmed())));
    });
}

} // namespace tavelorn
