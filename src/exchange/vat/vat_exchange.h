#pragma once

namespace tavelorn {

class Registry;

/// The VAT reports between installations and the automatic send and receive of exchange files by mail.
void registerVatExchange(Registry& names);

} // namespace tavelorn
