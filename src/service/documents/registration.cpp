#include "service/documents/registration.h"

#include "documents/framework/basedoklad.h"
#include "documents/framework/field_controls.h"
#include "platform/formula/registry.h"
#include "service/documents/event_customer.h"
#include "service/documents/service_document.h"
#include "service/items/person_item.h"
#include "service/items/service_items.h"
#include "service/register/service_invoicing.h"
#include "service/register/service_register.h"
#include "service/register/state_list.h"

namespace tavelorn {

void registerServiceDocuments(Registry& names) {
    names.objectClass("szdoklad01", [](std::span<Value> arguments) {
        return Window::createForName<szdoklad01>(DocumentCall::from(arguments));
    });
    // The other layouts of an intervention are the same window shaped by the unit's layout number.
    for (const auto& [name, layout] : {std::pair{"szdoklad02", ServiceKind::Layout::accessories},
                                       std::pair{"szdoklad04", ServiceKind::Layout::slim},
                                       std::pair{"szdoklad05", ServiceKind::Layout::slimWithDevice},
                                       std::pair{"szdoklad95", ServiceKind::Layout::event}})
        names.objectClass(name, [layout](std::span<Value> arguments) {
            return Window::createForName<ServiceDocument>(
                DocumentCall::from(arguments),
                ServiceKind{.claim = false, .actions = "SZAKCE", .layout = layout});
        });
    names.objectClass("redoklad01", [](std::span<Value> arguments) {
        return Window::createForName<redoklad01>(DocumentCall::from(arguments));
    });
    registerFieldControl("szprkod95", [](const QString& name) -> Control& { return field<szprkod95>(name); });
    registerServiceItems(names);
    registerPersonItem(names);
    names.window<evsszmodul, QString, QString, QString>("evsszmodul");
    registerList<szstav>(names, "szstav");
    // Its callers, the register's command and the state action, take nothing invoiced (no job, no series
    // chosen, the job held by another user) as an ending like any other, so it answers true whatever opens.
    names.routine("UCTUJSERVIS", [](const QString& document) {
        UCTUJSERVIS(DocumentNumber(document.trimmed()));
        return true;
    });
}

} // namespace tavelorn
