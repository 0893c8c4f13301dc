/*
 * Declares the one function that takes the Registry for pricing.
 */
#pragma once

namespace tavelorn {

class Registry;

void registerPricing(Registry& names);

} // namespace tavelorn
