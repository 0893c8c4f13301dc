#include "exchange/module.h"

#include "exchange/rates/rates.h"
#include "exchange/retail/retail.h"
#include "exchange/settings/settings.h"
#include "exchange/transport/transport.h"

namespace tavelorn {

void registerExchange(Registry& names) {
    registerExportSettings(names);
    registerRateLists(names);
    registerRetailExport(names);
    registerTransport(names);
}

} // namespace tavelorn
