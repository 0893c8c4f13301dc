#include "workflow/module.h"

#include "platform/formula/registry.h"
#include "workflow/barcode/code128_text.h"

namespace tavelorn {

void registerWorkflow(Registry& names) {
    registerBarcodeText(names);
}

} // namespace tavelorn
