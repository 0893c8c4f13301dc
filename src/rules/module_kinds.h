#pragma once

#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/uccpri.h"
#include "handles/ucmevi.h"
#include "platform/values/record.h"

namespace tavelorn {

// What a row of SYMODS says about the documents of its module.

inline bool keepsRequests(const Record& module) {
    return module[symods::skltyp] == "PZHB";
}

inline bool keepsInvoiceItems(const Record& module) {
    return module[symods::skltyp] == "UCHB";
}

inline bool keepsDeliveries(const Record& module) {
    return module[symods::skltyp] == "ZBHB";
}

inline bool isTravel(const Record& module) {
    return module[symods::typm] == "C";
}

inline bool isProduction(const Record& module) {
    return module[symods::typm] == "V";
}

inline bool hasItems(const Record& module) {
    return keepsRequests(module) || keepsInvoiceItems(module) || keepsDeliveries(module) || isTravel(module);
}

inline TableStem headerStem(const Record& module) {
    return module[symods::typm] == "Q" ? ucmevi::table : isTravel(module) ? uccpri::table : sypohb::table;
}

/// An open item that a user made to pair lines by hand.
inline bool isManualPairing(const DocumentNumber& document) {
    return document.module() == "RP";
}

} // namespace tavelorn
