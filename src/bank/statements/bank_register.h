#pragma once

#include "accounting/documents/accounting_registers.h"

namespace tavelorn {

/// The register of a bank module whose rows are single bank lines, the payment orders: a line is paired
/// after its save (`ulozakce`) and cancelled with all its postings from the posting button; under the list,
/// the line's postings and the payments that settle it. Its Import brings lines from the routine that the
/// unit names, such as the choice of due documents, and saves each that the unit has not yet.
class evubmodul : public evumodul {
public:
    evubmodul(const QString& name, const QString& module, const QString& unit);

    /// Cancels the selected line (`kontuj.Valid`).
    void cancelSelected();

private:
    Layout newButtons() override;
    Layout actions() override;
    bool offersImport() const override;
    bool importReadsFile(const QString& routine) const override;
    bool kontrimport(DocumentImport& import) override;
    /// A choice of due documents left empty is the user's own, and a file of no orders no statement.
    void importedNothing(DocumentImport&) override {}
    DocumentSaving importSaving() const override;
    std::vector<LinkedPage> pages() override;
    Formula restriction(const LinkedPage& page) const override;
};

} // namespace tavelorn
