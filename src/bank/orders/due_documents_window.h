#pragma once

#include "documents/filling/marking_window.h"
#include "documents/registers/document_import.h"

namespace tavelorn {

/// "Bankovní příkazy": the candidate payment orders of the due documents, listed by due date, among which
/// the user marks those to pay and enters the date that they are issued on. However it closes, only the
/// marked ones stay in the import, with that date.
class bpprikazy : public MarkingWindow {
public:
    /// Fills the import's rows with the candidates of the modules `inmoduly` (dueModules()); `view` names
    /// the grid's columns.
    bpprikazy(const QString& name, const ViewCode& view, DocumentImport& import, const QString& inmoduly);

private:
    Layout layout() override;
    bool init() override;
    void whenClosed() override;

    ViewCode view_;
    Date spldat_;
};

} // namespace tavelorn
