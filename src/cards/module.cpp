/*
 * Gathers the separate registrations of the card plant's parts, so that a caller needs only
 * registerCards. The same Registry is handed from one part to the next, and each part names its
 * own windows, classes or routines in it. A new part needs both its include and its call in
 * registerCards; with the include alone its names stay unknown.
 */
#include "cards/module.h"

#include "cards/assembly/registration.h"
#include "cards/batches/registration.h"
#include "cards/chip_check/registration.h"
#include "cards/contact_chip/registration.h"
#include "cards/dispatch/registration.h"
#include "cards/finishing/registration.h"
#include "cards/general/registration.h"
#include "cards/gluing/registration.h"
#include "cards/inspection/registration.h"
#include "cards/lamination/registration.h"
#include "cards/machines/registration.h"
#include "cards/mailing/registration.h"
#include "cards/mailing_entry/registration.h"
#include "cards/overview/card_overview.h"
#include "cards/planning/registration.h"
#include "cards/plastics/registration.h"
#include "cards/polygraphy/registration.h"
#include "cards/prepress/registration.h"
#include "cards/printing/registration.h"
#include "cards/punching/registration.h"
#include "cards/specification/registration.h"
#include "cards/stamping/registration.h"
#include "cards/stock/registration.h"
#include "cards/tacking/registration.h"
#include "cards/tape/registration.h"
#include "cards/tools/registration.h"
#include "cards/spreading/registration.h"

namespace tavelorn {

void registerCards(Registry& names) {
    registerPunching(names);
    registerPrinting(names);
    registerAssembly(names);
    registerTacking(names);
    registerLamination(names);
    registerGluing(names);
    registerChipCheck(names);
    registerCardStock(names);
    registerFinishing(names);
    registerPolygraphy(names);
    registerGeneralOperation(names);
    registerMachines(names);
    registerInspection(names);
    registerStamping(names);
    registerPrepress(names);
    registerMailingEntry(names);
    registerPlastics(names);
    registerContactChip(names);
    registerPlanning(names);
    registerSpecification(names);
    // Distinct from registerMailingEntry above: this one names the three korvamailing windows,
    // while that one names the object class of the shop floor's entry.
    registerMailing(names);
    registerCardOverview(names);
    // Takes no Registry, unlike the other calls here, so it adds nothing to names directly.
    registerBatches();
    registerDispatch(names);
    registerTapeLaying(names);
    registerStockTools(names);
    registerSpreading(names);
}

} // namespace tavelorn
