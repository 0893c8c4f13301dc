#pragma once

#include "codelists/lists/sycisl.h"

namespace tavelorn {

/// The list `syvyka` of the technicians' daily work statements. A user sees the cost centres that begin with
/// their own, unless they may see all.
class syvyka : public sycisl {
public:
    explicit syvyka(const ListCall& call);

private:
    Formula condition() const override;
};

} // namespace tavelorn
