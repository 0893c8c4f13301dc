#pragma once

#include "accounting/documents/accounting_registers.h"

namespace tavelorn {

/// The register of open-item matching documents (`evusrsmodul`): the register of open-item documents with
/// the payments of the selected one, and "Přiřadit", which opens its assignment window.
class evusrsmodul : public evusmodul {
public:
    using evusmodul::evusmodul;

    /// Opens the assignment window of the selected document, or brings it forward.
    void priradit();

private:
    Layout actions() override;
};

} // namespace tavelorn
