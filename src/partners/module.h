/*
 * Declares the one call that makes the partner module's names known.
 */
#pragma once

namespace tavelorn {

class Registry;

void registerPartners(Registry& names);

} // namespace tavelorn
