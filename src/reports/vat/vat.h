#pragma once

namespace tavelorn {

class Registry;

/// The recapitulations of a VAT return straight from the VAT codes: the boxes of the form NGENHLDPH and the
/// table by code GENHLDPH.
void registerVatRecapitulations(Registry& names);
/// The summary of the supplies into other member states by partner, GENSOUHLDPH.
void registerEuSummary(Registry& names);
/// The VAT return by a statement's definition, GENVYKHLDPH with its December settlement, and RMHLDPH.
void registerVatReturn(Registry& names);

inline void registerVatReports(Registry& names) {
    registerVatReturn(names);
    registerVatRecapitulations(names);
    registerEuSummary(names);
}

} // namespace tavelorn
