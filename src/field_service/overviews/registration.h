#pragma once

namespace tavelorn {

class Registry;

/// The partner overviews `obprtnkelm` and `obprtnkelm1`, with the routines of their menu rows.
void registerPartnerOverviews(Registry& names);

} // namespace tavelorn
