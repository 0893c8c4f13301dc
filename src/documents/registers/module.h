#pragma once

namespace tavelorn {

class Registry;

/// The registers of the document modules and of the partners.
void registerRegisters(Registry& names);

} // namespace tavelorn
