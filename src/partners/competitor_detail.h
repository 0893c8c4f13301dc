#pragma once

#include "codelists/details/detpol.h"
#include "partners/related_document.h"

namespace tavelorn {

/// The fields of a record of a competitor's equipment: the partner, the related document, the type of the
/// device from the catalogue, how many and since when.
Layout competitorFields(Window& window, RelatedDocument related);

/// A competitor's equipment found at a partner. It belongs to a window whose record is that partner.
class szkonkdet : public detpol {
public:
    explicit szkonkdet(const DetailCall& call) : detpol(call, "Konkurence") {}

private:
    Layout fields() override;
    void initform() override;
};

} // namespace tavelorn
