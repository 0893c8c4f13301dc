#pragma once

#include "documents/registers/stock_document_registers.h"

namespace tavelorn {

/// The register of accounting documents (bank statements, cash, journal entries): under the list, the ledger
/// lines of the selected document, and the posting pop-up UCKONT.
class evumodul : public StockDocumentRegister {
public:
    /// Formulas of menu rows may pair the unit's unsettled lines again: `kontroluj_uhrady(prefix)`.
    evumodul(const QString& name, const QString& module, const QString& unit);

private:
    Layout actions() override { return postingButton(); }
    std::vector<LinkedPage> pages() override;
    void aktnadpis() override;
};

/// The register of open-item documents such as advances: under the list, the payments of the selected
/// document.
class evusmodul : public StockDocumentRegister {
public:
    using StockDocumentRegister::StockDocumentRegister;

private:
    std::vector<LinkedPage> pages() override;
    Formula restriction(const LinkedPage& page) const override;
    void aktnadpis() override;
};

} // namespace tavelorn
