#pragma once

#include "documents/module.h"
#include "partners/module.h"
#include "platform/formula/registry.h"

namespace tavelorn {

/// The modules that the partner card and its small windows need.
inline void registerPartnerCard(Registry& names) {
    registerDocuments(names);
    registerPartners(names);
}

} // namespace tavelorn
