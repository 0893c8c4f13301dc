#pragma once

#include "codelists/details/detpol.h"

namespace tavelorn {

/// A competitor's equipment found at a partner. It belongs to a window whose record is that partner.
class szkonkdet : public detpol {
public:
    explicit szkonkdet(const DetailCall& call) : detpol(call, "Konkurence") {}

private:
    Layout fields() override;
    void initform() override;
};

} // namespace tavelorn
