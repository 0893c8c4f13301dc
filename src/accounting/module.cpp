#include "accounting/module.h"

#include "accounting/cost_centre_editor.h"
#include "accounting/tax_history_editor.h"

namespace tavelorn {

void registerAccounting(Registry& names) {
    registerEditor<ucsted>(names, "ucsted");
    registerEditor<ucmdhied>(names, "ucmdhied");
}

} // namespace tavelorn
