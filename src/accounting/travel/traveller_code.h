#pragma once

#include "documents/fields/header/header_field.h"

namespace tavelorn {

/// The traveller of a travel order: a partner of the order's partner unit, whose name, address and project
/// the order takes. An unknown code is refused.
class cpprkod : public HeaderTextBox {
public:
    cpprkod();

protected:
    Verdict check() override;
};

} // namespace tavelorn
