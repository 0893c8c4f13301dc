#pragma once

#include "accounting/documents/statement_import.h"
#include "documents/registers/stock_document_registers.h"

namespace tavelorn {

/// The register of accounting documents (bank statements, cash, journal entries): under the list, the ledger
/// lines of the selected document, and the posting pop-up UCKONT.
class evumodul : public StockDocumentRegister {
public:
    /// Formulas of menu rows may pair the unit's unsettled lines again: `kontroluj_uhrady(prefix)`.
    evumodul(const QString& name, const QString& module, const QString& unit);

    /// Whether the unit reads bank statements: a bank unit that names the program of its bank's format.
    /// "ANO" names the posting import of accounting documents, which is not a statement's.
    bool importsStatements() const;
    /// Whether it is the register of a bank unit, whose imports are statements.
    bool isBank() const;

protected:
    /// "Import": runs the import routine that the unit names, while `offersImport()`.
    Button& importButton(const QString& toolTip);
    /// Whether the Import button is shown.
    virtual bool offersImport() const { return importsStatements(); }

private:
    Layout actions() override;
    std::vector<LinkedPage> pages() override;
    void aktnadpis() override;
    bool kontrimport(DocumentImport& import) override;
    void importedNothing(DocumentImport& import) override;
    void ulozimport(DocumentImport& import) override;
    void importEnded(DocumentImport& import) override;
    DocumentSaving importSaving() const override;

    /// What the last statement's save did, until it is told.
    std::optional<SavedStatement> saved_;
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
