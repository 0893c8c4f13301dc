#include "output/module.h"

#include "output/printfunctions/vat_recapitulation.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/work_areas.h"

namespace tavelorn {

void registerOutput(Registry& names) {
    // A layout calls it as a band's condition, with no argument, or inside a field, with the document.
    names.routine("DPHREKAPSTR", [](std::optional<QString> document) -> Value {
        const bool inField = document.has_value();
        if (!document) {
            const QString alias = workAreas::selected();
            document = alias.isEmpty() ? QString() : workAreas::get(alias).record().value("doklad").text();
        }
        variables::publish({"dphrekap", Value(DPHREKAP(Unit::current(), DocumentNumber(*document)))});
        return inField ? Value("") : Value(true);
    });
    // A layout calls it from a field, which then prints nothing.
    names.routine("DPHREKAPEND", [] {
        variables::release("dphrekap");
        return QString();
    });
    names.routine("soup_dph", [](const QString& document, Value& into) {
        into = Value(DPHREKAP(Unit::current(), DocumentNumber(document)));
    });
}

} // namespace tavelorn
