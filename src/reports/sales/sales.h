#pragma once

namespace tavelorn {

class Registry;

/// The margins of invoices GENMARZI, GENPRMARZI and their remover RMMARZI.
void registerMargins(Registry& names);
/// The incidental acquisition costs GENUCDOPNA, their remover RMUCDOPNA and the amount STAUCDOPNA.
void registerIncidentalCosts(Registry& names);
/// The statement of cost centres and projects GENUCSTPRO and its remover RMUCSTPRO.
void registerCostCentres(Registry& names);
/// The properties of an item's work components for a layout, VRATROZKLPROP.
void registerComponentProperties(Registry& names);
/// What dunning, information and penalty letters record as they print.
void registerLetters(Registry& names);

inline void registerSales(Registry& names) {
    registerMargins(names);
    registerIncidentalCosts(names);
    registerCostCentres(names);
    registerComponentProperties(names);
    registerLetters(names);
}

} // namespace tavelorn
