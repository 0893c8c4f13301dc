#pragma once

namespace tavelorn {

class Registry;

/// What the report definitions over the VAT lines name: KLICDPH, their base condition, which first gives
/// every VAT line its VAT date; SETDPHTOT, which selects the VAT result; SETTISKALI, which selects the data
/// of the running print manager again.
void registerVatSelection(Registry& names);

} // namespace tavelorn
