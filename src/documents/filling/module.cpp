#include "documents/filling/module.h"

#include "documents/filling/deliveries_left.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void registerFilling(Registry& names) {
    // Formulas name the FIFO table by its alias, which adds nothing to the current unit's stock set.
    names.routine("ZBYVADODAT", [](const Value& /*fifo*/, const QString& invoiceItem) {
        return ZBYVADODAT(Unit::current(), invoiceItem);
    });
    names.routine("ZBYVAVYDAT", [](const Value& /*fifo*/, const QString& delivery) {
        return ZBYVAVYDAT(Unit::current(), delivery);
    });
}

} // namespace tavelorn
