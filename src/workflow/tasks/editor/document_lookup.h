#pragma once

#include "platform/forms/forms.h"

namespace tavelorn {

/// The four controls that find a task's related document: module, unit, partner and the visible number, whose
/// list shows the unit's headers. A number found sets the document, and for the first look-up its partner.
class DocumentLookup {
public:
    /// `prefix` names the controls ("d" gives dmodul, djedn, dpartner, dcislo).
    DocumentLookup(const QString& prefix, Record& task, Field<DocumentNumber> target, bool takesPartner);

    Layout layout(Live<bool> shown);
    /// Shows the module, unit and visible number of the document that the task already names.
    void showTarget();

private:
    Items modules() const;
    Items units() const;
    Items headers() const;
    Cursor headerRows() const;
    void chooseModule();
    Verdict leaveNumber(ComboBox& number);

    QString prefix_;
    Record& task_;
    Field<DocumentNumber> target_;
    bool takesPartner_;
    QString modul_, jedn_, partner_, cislo_;
};

} // namespace tavelorn
