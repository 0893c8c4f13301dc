#pragma once

#include "documents/registers/document_register.h"

namespace tavelorn {

/// The register of fixed-asset cards (`evimmodul`), opened by the menu row Majetek.
class evimmodul : public evmodul {
public:
    using evmodul::evmodul;
};

} // namespace tavelorn
